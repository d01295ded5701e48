#include "loglistloader.h"

#include "nativepath.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace lw {

namespace {

// One shared QString for each distinct text: the rows hold references to it, not copies.
class TextInterner {
public:
    QString text(const std::string& utf8)
    {
        if (utf8.empty())
            return {};
        auto [entry, added] = texts_.try_emplace(utf8);
        if (added)
            entry->second = QString::fromStdString(utf8);
        return entry->second;
    }

    QString dateTime(const std::string& date, const std::string& time)
    {
        key_.assign(date).append(1, '\0').append(time);
        auto [entry, added] = dateTimes_.try_emplace(key_);
        if (added)
            entry->second = DateTimeText(QString::fromStdString(date), QString::fromStdString(time));
        return entry->second;
    }

private:
    std::unordered_map<std::string, QString> texts_;
    std::unordered_map<std::string, QString> dateTimes_;
    std::string key_;
};

// Columns 1 to 8; a log without the header marker shows its name alone.
void FillFacts(LogEntry& row, const parallel::LogFacts& facts, TextInterner& texts)
{
    if (!facts.hasMarker)
        return;
    row.text[NameColumn] = texts.text(facts.name);
    row.text[VenueColumn] = texts.text(facts.venue);
    row.text[CarColumn] = texts.text(facts.car);
    row.text[DateTimeColumn] = texts.dateTime(facts.date, facts.time);
    row.text[SetupColumn] = texts.text(facts.setup);
    row.text[RoundColumn] = texts.text(facts.round);
    row.text[SessionColumn] = texts.text(facts.session);
    row.text[WeatherColumn] = texts.text(facts.weather);
}

}  // namespace

std::vector<LogEntry> BuildLogEntries(std::vector<platform::ListedFile> candidates,
                                      const std::vector<parallel::LogFacts>& facts)
{
    const size_t count = std::min(candidates.size(), facts.size());
    std::vector<LogEntry> rows;
    rows.reserve(count);
    TextInterner texts;
    for (size_t i = 0; i < count; ++i) {
        if (!facts[i].listed)
            continue;
        LogEntry& row = rows.emplace_back();
        row.text[FileColumn] = FromNativePath(candidates[i].name);
        row.fileName = std::move(candidates[i].name);
        FillFacts(row, facts[i], texts);
    }
    return rows;
}

std::optional<std::vector<LogEntry>> LoadLogEntries(const std::filesystem::path& logFolder,
                                                    parallel::MapControl& control)
{
    if (logFolder.empty())
        return std::vector<LogEntry>{};
    auto candidates = platform::ListLogCandidates(logFolder);
    const auto facts = parallel::ReadListedLogs(logFolder, candidates, control);
    if (!facts)
        return std::nullopt;
    return BuildLogEntries(std::move(candidates), *facts);
}

std::vector<LogEntry> LoadLogEntries(const std::filesystem::path& logFolder)
{
    parallel::MapControl control;
    return *LoadLogEntries(logFolder, control);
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
