/*
 * Puts the looked-at logs that have a good lap into groups under a joined text key and keeps one
 * winner per group. FindBestLaps makes one pass, with a hash from key to position in the result,
 * and then sorts; AllButBestMarks marks the good logs and runs FindBestLaps to unmark the winners.
 * Position k ties looked.which to looked.laps, so laps must be at least as long as which, and the
 * row indexes must lie inside rows.
 */
#include "loglist/bestlaps.h"

#include "loglist/filters.h"
#include "loglist/sorttext.h"
#include "loglist/storeddate.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace lw {

namespace {


bool Beats(const std::vector<LogEntry>& rows, std::size_t row, std::uint32_t lapMs, const BestLapGroup& group)
{
    if (lapMs != group.bestLapMs)
        return lapMs < group.bestLapMs;
    return IsEarlierLog(rows[row], rows[group.bestRow]);
}

bool GroupOrder(const BestLapGroup& a, const BestLapGroup& b)
{
    if (const int byVenue = CompareSortText(a.venue, b.venue); byVenue != 0)
        return byVenue < 0;
    if (const int byCar = CompareSortText(a.car, b.car); byCar != 0)
        return byCar < 0;
    return CompareSortText(a.weather, b.weather) < 0;
}

}  // namespace

bool IsEarlierLog(const LogEntry& a, const LogEntry& b)
{
    const int byDate = CompareSortText(DateTimeSortText(a.factText(DateTimeColumn)),
                                       DateTimeSortText(b.factText(DateTimeColumn)));
    if (byDate != 0)
        return byDate < 0;
    if (const int byName = CompareSortText(a.text(FileColumn), b.text(FileColumn)); byName != 0)
        return byName < 0;
    // Names that the list's text order holds equal are still told apart here by the exact file
    // name.
    return a.fileName < b.fileName;
}

std::vector<BestLapGroup> FindBestLaps(const std::vector<LogEntry>& rows, const LapsOfRows& looked,
                                       BestGrouping grouping)
{
    const bool byWeather = grouping == BestGrouping::VenueCarAndWeather;
    std::vector<BestLapGroup> groups;
    QHash<QString, std::size_t> groupOf;
    for (std::size_t k = 0; k < looked.which.size(); ++k) {
        const LogLaps& laps = looked.laps[k];
        if (!laps.hasGoodLap())
            continue;
        const std::size_t row = looked.which[k];
        const LogEntry& entry = rows[row];
        const QString venue = FilterKey(VenueBox, entry.text(VenueColumn));
        const QString car = entry.text(CarColumn);
        const QString weather = byWeather ? entry.text(WeatherColumn) : QString();
        // The NUL between the parts keeps "ab" + "c" apart from "a" + "bc", which would otherwise
        // share a key.
        const QString key = QStringList{venue, car, weather}.join(QChar(0));
        const auto found = groupOf.constFind(key);
        if (found == groupOf.constEnd()) {
            // The hash holds a position, not a pointer, because push_back may move the groups.
            groupOf.insert(key, groups.size());
            groups.push_back({venue, car, row, *laps.bestLapMs, laps.goodLapCount, {{row, *laps.bestLapMs}}, weather});
            continue;
        }
        BestLapGroup& group = groups[*found];
        group.logs.push_back({row, *laps.bestLapMs});
        // With a best of 83500, a later row with 83499 takes over at once, while one with 83500
        // does so only if its log is earlier.
        if (Beats(rows, row, *laps.bestLapMs, group)) {
            group.bestRow = row;
            group.bestLapMs = *laps.bestLapMs;
            group.goodLapCount = laps.goodLapCount;
        }
    }
    std::stable_sort(groups.begin(), groups.end(), GroupOrder);
    return groups;
}

std::vector<bool> AllButBestMarks(const std::vector<LogEntry>& rows, const LapsOfRows& looked,
                                  BestGrouping grouping)
{
    std::vector<bool> marks(rows.size(), false);
    for (std::size_t k = 0; k < looked.which.size(); ++k)
        marks[looked.which[k]] = looked.laps[k].hasGoodLap();
    // Winners are unmarked last, so a group of a single log ends without a mark.
    for (const BestLapGroup& group : FindBestLaps(rows, looked, grouping))
        marks[group.bestRow] = false;
    return marks;
}

}  // namespace lw
