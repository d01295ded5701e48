#pragma once

#include <QString>

namespace lw {

// The order of the log list's sort: text order with runs of digits compared by their numeric
// value, so that 9:59,999 comes before 10:05,000 and every time before "No valid laps".
// Negative, zero or positive like strcmp.
int CompareSortText(const QString& a, const QString& b);

}  // namespace lw
