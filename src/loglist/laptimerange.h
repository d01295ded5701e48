#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace lw {

// The filter step of the lap-time range: beside the eight boxes' steps in the list of steps, its
// key the range's text (see LapTimeRangeKey). Unlike a box it can be applied again to narrow on.
inline constexpr int LapTimeRangeStep = 8;

// A lap time as the list writes it, m:ss,mmm ("1:42,500"; h:mm:ss,mmm above an hour), the
// thousandths optional and a point taken for the comma; nullopt for anything else.
std::optional<std::uint32_t> ParseLapTime(const QString& text);

// Best laps from `from` to `to`, both included; a side without a time is open.
struct LapTimeRange {
    std::optional<std::uint32_t> from, to;

    bool contains(std::uint32_t timeMs) const { return (!from || timeMs >= *from) && (!to || timeMs <= *to); }
    friend bool operator==(const LapTimeRange&, const LapTimeRange&) = default;
};

// The range of two typed times, either side empty; nullopt with the reason in error for a side
// that is not a time or a range whose first time lies above its second.
std::optional<LapTimeRange> ParseLapTimeRange(const QString& from, const QString& to, QString* error);

// The step's key: "1:30,000 - 1:45,000", an open side empty ("- 1:45,000"), and back.
QString LapTimeRangeKey(const LapTimeRange& range);
LapTimeRange LapTimeRangeOfKey(const QString& key);

// Whether a row's Best lap text (as "Sort by lap time" fills it) is a time in range; a log
// without a good lap, or whose best lap was not read, is in no range.
bool BestLapInRange(const QString& bestLapText, const LapTimeRange& range);

}  // namespace lw
