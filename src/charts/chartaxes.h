#pragma once

#include <cstdint>
#include <vector>

class QCategoryAxis;

namespace lw {

struct LapTimeScale;

// The time axis that scale sets out, labelled in the program's lap-time format.
QCategoryAxis* LapTimeAxis(const LapTimeScale& scale);

// An axis of lap numbers for count bars at 0 .. count - 1, labelled at a round step.
QCategoryAxis* LapNumberAxis(std::size_t count);

}  // namespace lw
