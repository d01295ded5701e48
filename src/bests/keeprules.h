#pragma once

#include "loglist/lapreading.h"
#include "loglist/logentry.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace lw {

// What a clean-up keeps. A log goes when no rule that is on keeps it.
struct KeepRules {
    bool keepBest = true;            // the best bestCount logs of each venue and car (and weather)
    int bestCount = 1;
    bool keepRecent = true;          // every log newer than recentDays days
    int recentDays = 30;
    bool keepNearBest = false;       // every log with a lap within nearBestPercent % of its group's best
    double nearBestPercent = 2.0;
    bool keepContaining = false;     // every log whose Name, Setup or file name holds containedText
    QString containedText;
    bool keepWithoutLaps = false;    // every log without a good lap

    bool operator==(const KeepRules&) const = default;
};

// What a clean-up would do with the rows it looked at.
struct CleanupPlan {
    std::vector<bool> goes;          // one mark per row
    int going = 0;
    int staying = 0;
};

// The logs of rows that the rules let go; laps[k] belongs to rows[k]. Groups are the Venue box's
// venue key and the car, and the Weather text too when byWeather. A log's age is taken from its
// Date Time against now; a log whose date is no date is never kept for its age.
CleanupPlan PlanCleanup(const std::vector<LogEntry>& rows, const std::vector<LogLaps>& laps, const KeepRules& rules,
                        const QDateTime& now, bool byWeather);

// The date and time a row's Date Time column shows (year/month/day hh:mm[:ss]); invalid when it
// shows no date.
QDateTime RowDateTime(const LogEntry& row);

}  // namespace lw
