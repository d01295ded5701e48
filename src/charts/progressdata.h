#pragma once

#include "loglist/bestlaps.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace lw {

struct ProgressPoint {
    QDateTime when;              // the log's Date Time
    std::uint32_t bestLapMs = 0;
    bool currentBest = false;    // the group's best log

    friend bool operator==(const ProgressPoint&, const ProgressPoint&) = default;
};

// What the progress chart of one venue and car draws.
struct ProgressData {
    QString venue, car;
    std::vector<ProgressPoint> points;   // oldest first
};

// Every log of the group with a good lap, at its Date Time. A Date Time that names no moment
// cannot be placed on the time axis and is left out.
ProgressData BuildProgressData(const std::vector<LogEntry>& rows, const BestLapGroup& group);

// The moment a Date Time text names: "CCCC/AA/BB hh:mm" or with seconds; invalid otherwise.
QDateTime ParseDateTime(const QString& text);

}  // namespace lw
