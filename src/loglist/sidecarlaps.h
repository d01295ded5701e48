#pragma once

#include "logfile/lapanalysis.h"
#include "parallel/logreads.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// A sidecar larger than this is no sidecar of a session: it is not read.
inline constexpr std::uint64_t MaxSidecarBytes = 16u << 20;

// The lap times of a sidecar, the .ldx file in which MoTeC's other writers (ACC) keep a log's laps:
// its beacon markers' times, in microseconds from the log's start; lap n runs from marker n - 1, or
// the start, to marker n. nullopt for a sidecar that is damaged, too large, holds no beacon, or
// whose times run backwards.
std::optional<std::vector<std::uint32_t>> ReadSidecarLapTimes(const std::filesystem::path& sidecar);

// What the lap commands read of a log without a lap block of its own: the laps of its sidecar, when
// one lies beside it; a parallel::LapsBeside.
std::optional<LapSummary> SidecarLapSummary(const std::filesystem::path& logPath, parallel::LapUse use);

// Every lap of a log for its panes and its chart: its own table, or its sidecar's when it has no
// lap block of its own.
LapSummary ListLogLaps(const LogFile& file, const LogHeader& header, const std::filesystem::path& logPath);

}  // namespace lw
