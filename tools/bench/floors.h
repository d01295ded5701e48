#pragma once

#include <cstdint>
#include <vector>

#include "loglist/logentry.h"
#include "platform/readfloors.h"

// The least work each command must do, as plain loops with none of the program's code around
// them. Each returns a value drawn from what it read, so that nothing is optimised away.
namespace lw::bench {

// The floors of the commands that read every log, written per system in the platform layer.
using platform::floors::LapTableFloor;
using platform::floors::LoadFloor;

// One pass over the filtered column texts of every row.
std::uint64_t FilterFloor(const std::vector<LogEntry>& rows, int column, const QString& value);

}  // namespace lw::bench
