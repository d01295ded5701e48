#pragma once

#include "charts/chartwindow.h"
#include "charts/progressdata.h"

namespace lw {

// "Progress": the best lap of every log of one venue and car over its Date Time, the current best
// marked.
class ProgressWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit ProgressWindow(ProgressData data, QWidget* parent = nullptr);

    const ProgressData& data() const { return data_; }

private:
    ProgressData data_;
};

}  // namespace lw
