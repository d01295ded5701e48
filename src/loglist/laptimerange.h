#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace lw {

// A lap time as the list writes it, m:ss,mmm ("1:42,500"); the thousandths may be shortened or
// left out ("1:42,5", "1:42") and a point stands for the comma. nullopt for anything else, the
// list's "No valid time" and "No valid laps" among them.
std::optional<std::uint32_t> ParseLapTime(QStringView text);

// Best laps from `from` to `to`, both included; a side without a time is open.
struct LapTimeRange {
    std::optional<std::uint32_t> from, to;

    bool contains(std::uint32_t timeMs) const { return (!from || timeMs >= *from) && (!to || timeMs <= *to); }
    friend bool operator==(const LapTimeRange&, const LapTimeRange&) = default;
};

// The range of the two times typed, either side empty. nullopt, and the reason in error, for a
// side that is not a lap time or a first time slower than the second.
std::optional<LapTimeRange> ParseLapTimeRange(const QString& from, const QString& to, QString* error);

// The range as a filter step holds it: "1:30,000 - 1:45,000", an open side empty ("- 1:45,000",
// "1:30,000 -", "-"); and back, nullopt for a text that is no such key.
QString LapTimeRangeKey(const LapTimeRange& range);
std::optional<LapTimeRange> LapTimeRangeOfKey(const QString& key);

// The logs that two ranges both keep: the later step narrows within the earlier.
LapTimeRange Narrowed(const LapTimeRange& range, const LapTimeRange& within);

// The range as the status bar says it: "Best lap 1:30,000 to 1:45,000", "Best lap from 1:30,000".
QString LapTimeRangeText(const LapTimeRange& range);

// Whether a row's Best lap text (as "Sort by lap time" reads it) is a time in range; a log
// without a good lap, or whose best lap was not read, lies in no range.
bool BestLapInRange(QStringView bestLapText, const LapTimeRange& range);

}  // namespace lw
