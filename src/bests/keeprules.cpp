/*
 * Works out which logs a clean-up lets go; it only plans and deletes nothing. PlanCleanup first
 * has KeepByLaps mark the rows that earn their place against others of their group, then asks
 * KeptByItself about the rows still unmarked. A row goes only when both leave it. Rows are handled
 * by index throughout, so rows, laps and the marks must stay in the same order and of the same
 * length.
 */
#include "bests/keeprules.h"

#include "loglist/bestlaps.h"
#include "loglist/filters.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lw {

namespace {


QString GroupKey(const LogEntry& row, bool byWeather)
{
    QStringList parts{FilterKey(VenueBox, row.text(VenueColumn)), row.text(CarColumn)};
    if (byWeather)
        parts << row.text(WeatherColumn);
    // The null character keeps neighbouring parts apart: without it "ab" with "c" and "a" with
    // "bc" would fall into one group.
    return parts.join(QChar(0));
}

// The rows with a good lap, by group, each group fastest first; equal laps go to the earlier log.
QHash<QString, std::vector<std::size_t>> RankedGroups(const std::vector<LogEntry>& rows,
                                                      const std::vector<LogLaps>& laps, bool byWeather)
{
    QHash<QString, std::vector<std::size_t>> groups;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (laps[row].hasGoodLap())
            groups[GroupKey(rows[row], byWeather)].push_back(row);
    }
    for (auto& members : groups) {
        // Reading bestLapMs without a check relies on the filter above, which admits only rows
        // with a good lap.
        std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
            if (*laps[a].bestLapMs != *laps[b].bestLapMs)
                return *laps[a].bestLapMs < *laps[b].bestLapMs;
            return IsEarlierLog(rows[a], rows[b]);
        });
    }
    return groups;
}

void KeepByLaps(const std::vector<LogEntry>& rows, const std::vector<LogLaps>& laps, const KeepRules& rules,
                bool byWeather, std::vector<bool>& kept)
{
    if (!rules.keepBest && !rules.keepNearBest)
        return;
    for (const auto& members : RankedGroups(rows, laps, byWeather)) {
        // A group exists only once a row was added, so front() is there, and the sort makes it the
        // fastest. With a best of 100000 ms and 2 %, the limit is about 102000: a lap of 101500 is
        // kept, one of 102500 is not.
        const double limit = *laps[members.front()].bestLapMs * (1.0 + rules.nearBestPercent / 100.0);
        for (std::size_t place = 0; place < members.size(); ++place) {
            const std::size_t row = members[place];
            // A negative count is raised to 0 before the cast, which would otherwise turn it into
            // a huge number and keep the whole group.
            if (rules.keepBest && place < static_cast<std::size_t>(std::max(rules.bestCount, 0)))
                kept[row] = true;
            if (rules.keepNearBest && *laps[row].bestLapMs <= limit)
                kept[row] = true;
        }
    }
}

bool IsRecent(const LogEntry& row, const QDateTime& now, int days)
{
    const QDateTime when = RowDateTime(row);
    // The bound itself is outside: with 30 days and now at 31 March 12:00, a log of 1 March 12:00
    // is not recent, one of 12:01 is. A date in the future counts as recent.
    return when.isValid() && when > now.addDays(-days);
}

bool Contains(const LogEntry& row, const QString& text)
{
    // Each string contains the empty text, so without this test a blank field would keep every
    // log.
    if (text.isEmpty())
        return false;
    for (int column : {FileColumn, NameColumn, SetupColumn}) {
        if (row.text(column).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool KeptByItself(const LogEntry& row, const LogLaps& laps, const KeepRules& rules, const QDateTime& now)
{
    return (rules.keepRecent && IsRecent(row, now, rules.recentDays))
           || (rules.keepContaining && Contains(row, rules.containedText))
           || (rules.keepWithoutLaps && !laps.hasGoodLap());
}

}  // namespace

QDateTime RowDateTime(const LogEntry& row)
{
    const QString text = row.factText(DateTimeColumn).trimmed();
    // A format has to fit the whole text, so the variants are tried in turn; a date alone gives
    // midnight.
    for (const char* format : {"yyyy/MM/dd hh:mm:ss", "yyyy/MM/dd hh:mm", "yyyy/MM/dd"}) {
        const QDateTime when = QDateTime::fromString(text, QLatin1String(format));
        if (when.isValid())
            return when;
    }
    return {};
}

CleanupPlan PlanCleanup(const std::vector<LogEntry>& rows, const std::vector<LogLaps>& laps, const KeepRules& rules,
                        const QDateTime& now, bool byWeather)
{
    std::vector<bool> kept(rows.size(), false);
    KeepByLaps(rows, laps, rules, byWeather, kept);
    CleanupPlan plan;
    plan.goes.assign(rows.size(), false);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        plan.goes[row] = !kept[row] && !KeptByItself(rows[row], laps[row], rules, now);
        // Each row raises exactly one of the two counters, so going and staying add up to the
        // number of rows.
        ++(plan.goes[row] ? plan.going : plan.staying);
    }
    return plan;
}

}  // namespace lw
