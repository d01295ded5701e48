/*
 * Does the reading of three commands one log after another: open the log, read its header, then
 * its event texts or its laps. LoadReaders lists the folder itself, while the other two take the
 * names from the caller, so that the listing is no part of their time.
 */
#include "readerwork.h"

#include "operations/fileoperations.h"
#include "logfile/lapanalysis.h"
#include "logfile/logreader.h"
#include "platform/platform.h"

namespace lw::bench {

namespace {

std::uint64_t HeaderTexts(const LogFile& file, const LogHeader& header)
{
    std::uint64_t sum = header.name().size() + header.venue().size() + header.car().size() +
                        header.date().size() + header.time().size() + header.setup().size();
    // A pointer of 0 means there are no event texts to read, so the header's six lengths are the
    // whole sum.
    if (header.eventPointer() == 0)
        return sum;
    const EventTexts event = ReadEventTexts(file, header.eventPointer());
    return sum + event.round.size() + event.session.size() + event.weather.size();
}

}  // namespace

std::uint64_t LoadReaders(const Path& logFolder)
{
    std::uint64_t sum = 0;
    for (const auto& listed : platform::ListLogFiles(logFolder)) {
        const Path path = operations::LogPath(logFolder, listed.name);
        // Done before the log is opened, and skipped for a log without attributes, which costs no
        // call.
        if (listed.attributes != 0)
            platform::SetNormal(path);
        const LogFile file(path);
        const LogHeader header = ReadLogHeader(file);
        if (header.hasMarker())
            sum += HeaderTexts(file, header);
    }
    return sum;
}

std::uint64_t EmptyLogReaders(const Path& logFolder, const std::vector<Path>& names)
{
    std::uint64_t empty = 0;
    for (const auto& name : names) {
        const LogFile file(operations::LogPath(logFolder, name));
        // A negative count is taken as empty too, not just 0.
        if (CountGoodLaps(file, ReadLogHeader(file)) <= 0)
            ++empty;
    }
    return empty;
}

std::uint64_t BestLapReaders(const Path& logFolder, const std::vector<Path>& names)
{
    std::uint64_t sum = 0;
    for (const auto& name : names) {
        const LogFile file(operations::LogPath(logFolder, name));
        const LapSummary summary = FindBestLap(file, ReadLogHeader(file));
        // A log without a best lap adds nothing; bestLap may be read only after this test.
        if (summary.bestLap)
            sum += FormatLapTime(*summary.bestLap).size();
    }
    return sum;
}

}  // namespace lw::bench
