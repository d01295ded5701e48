#include "loglist/panerows.h"

#include "loglist/lapmessages.h"

#include "loglist/sidecarlaps.h"
#include "operations/fileoperations.h"
#include "logfile/lapanalysis.h"
#include "logfile/logreader.h"

namespace lw {

namespace {


QString LapRow(const Lap& lap)
{
    const QString time = IsGoodLap(lap.timeMs) ? QString::fromStdString(FormatLapTime(lap.timeMs))
                                               : QStringLiteral("No time");
    return QString::number(lap.number) + QStringLiteral(") ") + time;
}

void AddLapRows(PaneRows& panes, const LapSummary& summary)
{
    if (summary.outcome == LapOutcome::NoMotecInfo) {
        panes.logInfo.append(LackOfMotecInfo);
        panes.laps.append(LackOfMotecInfo);
        return;
    }
    panes.logInfo.append(QStringLiteral("Total laps: ") + QString::fromStdString(FormatEntryCount(summary.entryCount)));
    panes.logInfo.append(QStringLiteral("Present laps: ") + QString::number(summary.presentLapCount));
    panes.laps.reserve(static_cast<qsizetype>(summary.laps.size()));
    for (const auto& lap : summary.laps) {
        if (panes.bestLapRow < 0 && summary.bestLap && IsGoodLap(lap.timeMs) && lap.timeMs == *summary.bestLap)
            panes.bestLapRow = static_cast<int>(panes.laps.size());
        panes.laps.append(LapRow(lap));
    }
    panes.logInfo.append(QStringLiteral("Good laps: ") + QString::number(summary.goodLapCount));
}

// Ends the line being built: a line with characters, blanks from a TAB included, becomes a row.
void EndLine(QStringList& rows, QString& line)
{
    if (!line.isEmpty())
        rows.append(line);
    line.clear();
}

// The next of 5, 9, 13, ... that is greater than length.
qsizetype NextTabStop(qsizetype length)
{
    return length < 5 ? 5 : 5 + ((length - 5) / 4 + 1) * 4;
}

// The setup text lies where GTR writes it; a log without a lap block pointer is no GTR log.
QString SetupTextOf(const LogFile& file, const LogHeader& header)
{
    if (header.lapBlockPointer() == 0)
        return {};
    return QString::fromStdString(ReadSetupText(file, header.eventPointer()));
}

}  // namespace

// The facts come from the row; everything else from one open file. A file that is gone or
// holds no header marker is not a log to look into: the panes show the facts alone.
PaneRows BuildPaneRows(const LogEntry& row, const std::filesystem::path& logFolder)
{
    PaneRows panes;
    for (int column = NameColumn; column <= WeatherColumn; ++column)
        panes.logInfo.append(row.factText(column));
    const auto path = operations::LogPath(logFolder, row.fileName);
    const LogFile file(path);
    if (!file.isOpen())
        return panes;
    const LogHeader header = ReadLogHeader(file);
    if (!header.hasMarker())
        return panes;
    const LapSummary laps = ListLogLaps(file, header, path);
    if (laps.outcome == LapOutcome::NoLapBlock)
        panes.logInfo.append(NoValidLaps);
    else
        AddLapRows(panes, laps);
    panes.setup = SetupTextRows(SetupTextOf(file, header));
    return panes;
}

QString ReadSetupTextOf(const LogEntry& row, const std::filesystem::path& logFolder)
{
    const LogFile file(operations::LogPath(logFolder, row.fileName));
    if (!file.isOpen())
        return {};
    const LogHeader header = ReadLogHeader(file);
    return header.hasMarker() ? SetupTextOf(file, header) : QString();
}

QStringList SetupTextRows(const QString& setupText)
{
    QStringList rows;
    QString line;
    for (const QChar character : setupText) {
        switch (character.unicode()) {
        case u'\0':
            EndLine(rows, line);
            return rows;
        case u'\r':
            EndLine(rows, line);
            break;
        case u'\n':
            break;
        case u'\t':
            line.append(QString(NextTabStop(line.size()) - line.size(), u' '));
            break;
        default:
            line.append(character);
        }
    }
    EndLine(rows, line);
    return rows;
}

}  // namespace lw
