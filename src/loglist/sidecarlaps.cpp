/*
 * Gets a log's laps from the beacon markers of an XML file beside it, and chooses between those
 * and the log's own lap table. The file is opened and checked for size, its elements are walked
 * one by one, and each marker's time becomes a lap by subtracting the one before. One bad marker
 * rejects the whole sidecar.
 */
#include "loglist/sidecarlaps.h"

#include "operations/fileoperations.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace lw {

namespace {

// Beacon times in whole milliseconds, in file order; nullopt at the first that is not a time.
class BeaconTimes {
public:
    bool add(QStringView text)
    {
        bool ok = false;
        const double microseconds = text.toDouble(&ok);
        if (!ok || !std::isfinite(microseconds) || microseconds < 0)
            return false;
        // Rounding the running time, not the lap, keeps errors from adding up: 90000400 and
        // 180000800 become 90000 and 180001, so the laps are 90000 and 90001 ms.
        const double milliseconds = std::round(microseconds / 1000);
        // A time equal to the previous one passes and gives a lap of 0; the upper limit keeps the
        // cast below in range.
        if (milliseconds > std::numeric_limits<std::uint32_t>::max() || milliseconds < previous_)
            return false;
        laps_.push_back(static_cast<std::uint32_t>(milliseconds - previous_));
        previous_ = milliseconds;
        return true;
    }

    std::vector<std::uint32_t>& laps() { return laps_; }

private:
    double previous_ = 0;   // the log's start
    std::vector<std::uint32_t> laps_;
};

// The markers of the group named "Beacons", wherever it lies below the LDXFile root.
std::optional<std::vector<std::uint32_t>> ReadBeacons(QXmlStreamReader& xml)
{
    if (!xml.readNextStartElement() || xml.name() != u"LDXFile")
        return std::nullopt;
    BeaconTimes times;
    bool inBeacons = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"MarkerGroup")
            inBeacons = false;
        if (!xml.isStartElement())
            continue;
        // A Marker without a Time attribute yields an empty text, which add() refuses, so it ends
        // the read too.
        if (xml.name() == u"MarkerGroup")
            inBeacons = xml.attributes().value(QLatin1StringView("Name")) == u"Beacons";
        else if (inBeacons && xml.name() == u"Marker" && !times.add(xml.attributes().value(QLatin1StringView("Time"))))
            return std::nullopt;
    }
    // Malformed or cut-off XML ends the loop as well, so the laps gathered until then are dropped
    // here.
    if (xml.hasError() || times.laps().empty())
        return std::nullopt;
    return std::move(times.laps());
}

}  // namespace

std::optional<std::vector<std::uint32_t>> ReadSidecarLapTimes(const std::filesystem::path& sidecar)
{
    QFile file(sidecar);
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(MaxSidecarBytes))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    return ReadBeacons(xml);
}

std::optional<LapSummary> SidecarLapSummary(const std::filesystem::path& logPath, parallel::LapUse)
{
    const auto sidecar = operations::FindSidecar(logPath);
    if (sidecar.empty())
        return std::nullopt;
    const auto laps = ReadSidecarLapTimes(sidecar);
    if (!laps)
        return std::nullopt;
    return SummarizeLaps(*laps, false);
}

LapSummary ListLogLaps(const LogFile& file, const LogHeader& header, const std::filesystem::path& logPath)
{
    if (!header.hasMarker() || HasLapBlock(file, header))
        return ListLaps(file, header);
    const auto sidecar = operations::FindSidecar(logPath);
    const auto laps = sidecar.empty() ? std::nullopt : ReadSidecarLapTimes(sidecar);
    // A sidecar that is absent or rejected leaves the outcome to ListLaps, as for a log that has
    // none.
    return laps ? SummarizeLaps(*laps, true) : ListLaps(file, header);
}

}  // namespace lw
