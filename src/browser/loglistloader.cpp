#include "loglistloader.h"

#include "nativepath.h"

#include <algorithm>
#include <memory_resource>
#include <string>
#include <unordered_map>

namespace lw {

namespace {

// One shared QString for each distinct text: the rows hold references to it, not copies. The
// tables live in blocks of their own, which go back to the system as a whole once the rows are
// built, instead of leaving holes between the texts the rows keep.
class TextInterner {
public:
    QString text(const std::string& utf8)
    {
        if (utf8.empty())
            return {};
        key_.assign(utf8);
        auto [entry, added] = texts_.try_emplace(key_);
        if (added)
            entry->second = QString::fromStdString(utf8);
        return entry->second;
    }

    QString dateTime(const std::string& date, const std::string& time)
    {
        key_.assign(date).append(1, '\0').append(time);
        auto [entry, added] = texts_.try_emplace(key_);
        if (added)
            entry->second = DateTimeText(QString::fromStdString(date), QString::fromStdString(time));
        return entry->second;
    }

private:
    std::pmr::monotonic_buffer_resource blocks_;
    std::pmr::unordered_map<std::pmr::string, QString> texts_{&blocks_};
    std::pmr::string key_{&blocks_};
};

// The text of one fact column from a log's facts; Date Time is built from two of them.
QString FactText(int column, const parallel::LogFacts& facts, TextInterner& texts)
{
    switch (column) {
    case NameColumn: return texts.text(facts.name);
    case VenueColumn: return texts.text(facts.venue);
    case CarColumn: return texts.text(facts.car);
    case DateTimeColumn: return texts.dateTime(facts.date, facts.time);
    case SetupColumn: return texts.text(facts.setup);
    case RoundColumn: return texts.text(facts.round);
    case SessionColumn: return texts.text(facts.session);
    case WeatherColumn: return texts.text(facts.weather);
    default: return {};
    }
}

// One column of every row; a log without the header marker shows its name alone. Each column
// starts at another row, so that the threads filling the columns side by side do not write the
// same stretch of memory at the same time.
void FillColumn(int column, std::vector<LogEntry>& rows, const std::vector<const parallel::LogFacts*>& facts)
{
    TextInterner texts;
    const size_t count = rows.size();
    const size_t start = count * static_cast<size_t>(column) / LogColumnCount;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (start + k) % count;
        if (column == FileColumn)
            rows[i].text[FileColumn] = FromNativePath(rows[i].fileName);
        else if (facts[i]->hasMarker)
            rows[i].text[static_cast<size_t>(column)] = FactText(column, *facts[i], texts);
    }
}

}  // namespace

// The columns are filled on the parallel map, one column to a thread.
std::vector<LogEntry> BuildLogEntries(std::vector<platform::ListedFile> candidates,
                                      const std::vector<parallel::LogFacts>& facts)
{
    const size_t count = std::min(candidates.size(), facts.size());
    std::vector<LogEntry> rows;
    std::vector<const parallel::LogFacts*> rowFacts;
    rows.reserve(count);
    rowFacts.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (!facts[i].listed)
            continue;
        rows.emplace_back().fileName = std::move(candidates[i].name);
        rowFacts.push_back(&facts[i]);
    }
    parallel::MapControl control;
    parallel::ParallelMap(
        BestLapColumn,
        [&](size_t column) {
            FillColumn(static_cast<int>(column), rows, rowFacts);
            return char{};
        },
        control);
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
