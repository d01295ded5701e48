#pragma once

#include "loglist/lapreading.h"
#include "loglist/logentry.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lw {

// A log of a group that has a good lap.
struct GroupLog {
    std::size_t row = 0;                    // the index into the rows
    std::uint32_t bestLapMs = 0;
};

// One venue and car among the rows looked at, with the log that holds its best lap.
struct BestLapGroup {
    QString venue;                          // the venue's filter key: "Spa" for every "...Spa"
    QString car;
    std::size_t bestRow = 0;                // the index into the rows
    std::uint32_t bestLapMs = 0;
    int goodLapCount = 0;                   // of the best log
    std::vector<GroupLog> logs;             // every log of the group with a good lap, in row order
    QString weather;                        // the Weather text, when the groups are separated by it
};

// The rows looked at (indexes into rows) and what the lap analysis read of each, in that order.
struct LapsOfRows {
    std::vector<std::size_t> which;
    std::vector<LogLaps> laps;
};

// Whether log a came before log b: by Date Time, then by file name. Equal laps go to the earlier log.
bool IsEarlierLog(const LogEntry& a, const LogEntry& b);

// How the logs fall into groups: by venue key and car, or by venue key, car and the Weather text, so
// that a wet session keeps a best of its own beside the dry one.
enum class BestGrouping { VenueAndCar, VenueCarAndWeather };

// One group per venue key and car (and weather) that has a log with a good lap, sorted by venue,
// then car, then weather, in the list's text order. The fastest lap wins; a tie goes to the earlier
// log, by Date Time, then file name.
std::vector<BestLapGroup> FindBestLaps(const std::vector<LogEntry>& rows, const LapsOfRows& looked,
                                       BestGrouping grouping = BestGrouping::VenueAndCar);

// One mark per row: set for every row looked at that has a good lap, except the best log of each
// group. A log without a good lap is left to "Select empty log", so that neither command checks
// what the other keeps; the rows not looked at stay unmarked.
std::vector<bool> AllButBestMarks(const std::vector<LogEntry>& rows, const LapsOfRows& looked,
                                  BestGrouping grouping = BestGrouping::VenueAndCar);

}  // namespace lw
