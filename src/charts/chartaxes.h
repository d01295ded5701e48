#pragma once

#include <cstdint>
#include <vector>

class QCategoryAxis;

namespace lw {

// An axis of lap times from fastest to slowest labelled in the program's lap-time format, with
// room below the fastest, so that its bar or point stands clear of the bottom.
QCategoryAxis* LapTimeAxis(std::uint32_t fastest, std::uint32_t slowest);

// An axis of lap numbers for count bars at 0 .. count - 1, labelled at a round step.
QCategoryAxis* LapNumberAxis(std::size_t count);

}  // namespace lw
