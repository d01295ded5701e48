#pragma once

#include "loglist/logentry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lw {

inline constexpr int FilterBoxCount = 8;
// The step that keeps the logs whose best lap lies in a range of times (loglist/laptimerange.h),
// kept beside the boxes' steps; its key is the range's (LapTimeRangeKey). No box shows it.
inline constexpr int LapTimeRangeStep = FilterBoxCount;
// The box of the Venue column, whose key of a venue ending in "Spa" is "Spa".
inline constexpr int VenueBox = 1;

// Box i filters column i + 1.
inline int FilterColumn(int box) { return box + 1; }

// The key a row's column text has in box `box`: "Spa" for a venue ending in "Spa", the first 10
// characters of Date Time, the text itself otherwise.
QString FilterKey(int box, const QString& text);

// Appends the key of text to entries unless an entry already equals it (exact, case-sensitive).
void AddFilterValue(QStringList& entries, int box, const QString& text);

// The distinct keys of box `box` over rows, in the order of their first appearance.
QStringList FilterEntries(int box, const std::vector<LogEntry>& rows);

// Whether row stays when box `box` (or the lap-time range step) holds value.
bool MatchesFilter(int box, const LogEntry& row, const QString& value);
// The same test for many rows: what the key says is read once, not once a row.
std::function<bool(const LogEntry&)> KeepsUnderStep(int box, const QString& value);

// Whether value is a key that box `box` can hold: any text but the empty one for a box, a
// range's key for the lap-time range step.
bool IsFilterKey(int box, const QString& value);

}  // namespace lw
