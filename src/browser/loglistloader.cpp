#include "loglistloader.h"

#include "fileoperations.h"
#include "logreader.h"
#include "nativepath.h"
#include "platform.h"

namespace lw {

namespace {

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Columns 1 to 8 from one open log; the event texts come from the same file.
void FillFacts(LogEntry& row, const LogFile& file, const LogHeader& header)
{
    row.text[NameColumn] = Text(header.name());
    row.text[VenueColumn] = Text(header.venue());
    row.text[CarColumn] = Text(header.car());
    row.text[DateTimeColumn] = DateTimeText(Text(header.date()), Text(header.time()));
    row.text[SetupColumn] = Text(header.setup());
    if (header.eventPointer() == 0)
        return;
    const EventTexts event = ReadEventTexts(file, header.eventPointer());
    row.text[RoundColumn] = Text(event.round);
    row.text[SessionColumn] = Text(event.session);
    row.text[WeatherColumn] = Text(event.weather);
}

LogEntry LoadEntry(const std::filesystem::path& logFolder, platform::ListedFile& listed)
{
    LogEntry row;
    row.text[FileColumn] = FromNativePath(listed.name);
    const auto path = operations::LogPath(logFolder, listed.name);
    row.fileName = std::move(listed.name);
    // Also shows again a log that a launch of the Interpreter hid and never showed. A log the
    // listing found normal is left alone: clearing nothing would still cost a journalled
    // attribute write on some file systems.
    if (listed.attributes != 0)
        platform::SetNormal(path);
    const LogFile file(path);
    const LogHeader header = ReadLogHeader(file);
    if (header.hasMarker())
        FillFacts(row, file, header);
    return row;
}

}  // namespace

std::vector<LogEntry> LoadLogEntries(const std::filesystem::path& logFolder)
{
    std::vector<LogEntry> rows;
    if (logFolder.empty())
        return rows;
    auto files = platform::ListLogFiles(logFolder);
    rows.reserve(files.size());
    for (auto& file : files)
        rows.push_back(LoadEntry(logFolder, file));
    return rows;
}

// Characters 7-10, 1-2 and 4-5 of the date; a short date gives what it has, never more.
QString DateTimeText(const QString& date, const QString& time)
{
    const QStringView stored(date);
    QString text;
    text.reserve(stored.size() + time.size() + 3);
    text.append(stored.mid(6, 4)).append(u'/').append(stored.mid(0, 2)).append(u'/').append(stored.mid(3, 2));
    return text.append(u' ').append(time);
}

}  // namespace lw
