/*
 * Turns a group's logs into dated points for a chart: each log's date text is parsed, logs without
 * a valid moment drop out, and the rest are sorted by time.
 */
#include "charts/progressdata.h"

#include <algorithm>

namespace lw {

QDateTime ParseDateTime(const QString& text)
{
    // In "2006/05/14 18:30" the first ten characters are the date and the clock starts at index
    // 11; index 10 must be a blank.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    const QString clock = text.mid(11);
    QTime time = QTime::fromString(clock, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("hh:mm"));
    if (!date.isValid() || !time.isValid() || text.size() < 11 || text[10] != u' ')
        return {};
    const QDateTime when(date, time);
    // A time that the clocks skipped when summer time began is placed an hour on.
    return when.isValid() ? when : QDateTime(date, time.addSecs(3600));
}

ProgressData BuildProgressData(const std::vector<LogEntry>& rows, const BestLapGroup& group)
{
    ProgressData data{group.venue, group.car, {}};
    data.points.reserve(group.logs.size());
    for (const GroupLog& log : group.logs) {
        // log.row indexes rows, so the group must have been built from this same list.
        const QDateTime when = ParseDateTime(rows[log.row].text(DateTimeColumn));
        if (when.isValid())
            data.points.push_back({when, log.bestLapMs, log.row == group.bestRow});
    }
    // Stable, so that logs of the same moment keep the group's order.
    std::stable_sort(data.points.begin(), data.points.end(),
                     [](const ProgressPoint& a, const ProgressPoint& b) { return a.when < b.when; });
    return data;
}

}  // namespace lw
