#pragma once

#include <QString>

namespace lw {

// One applied filter: box `box` holds `key`, and only the rows whose key in that box equals it
// stay. The steps, in the order applied, are the filter state; the boxes are drawn from them.
struct FilterStep {
    int box = 0;
    QString key;

    friend bool operator==(const FilterStep&, const FilterStep&) = default;
};

}  // namespace lw
