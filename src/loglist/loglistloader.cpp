#include "loglist/loglistloader.h"

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>

namespace lw {

namespace {

// The place of each distinct text of one column in the load's table. The map lives in blocks of
// its own, which go back to the system as a whole once the rows are built.
class TextInterner {
public:
    TextInterner(FactTexts& table, int column, const DateReading& dates)
        : table_(table), column_(column), dates_(dates)
    {
    }

    std::uint32_t text(const std::string& utf8)
    {
        if (utf8.empty())
            return 0;
        key_.assign(utf8);
        auto [entry, added] = places_.try_emplace(key_);
        if (added)
            entry->second = table_.add(column_, QString::fromStdString(utf8));
        return entry->second;
    }

    std::uint32_t dateTime(const std::string& date, const std::string& time)
    {
        key_.assign(date).append(1, '\0').append(time);
        auto [entry, added] = places_.try_emplace(key_);
        if (added)
            entry->second = table_.add(column_, DateTimeText(QString::fromStdString(date), QString::fromStdString(time),
                                                             dates_.orderOf(date)));
        return entry->second;
    }

private:
    FactTexts& table_;
    const int column_;
    const DateReading& dates_;
    std::pmr::monotonic_buffer_resource blocks_;
    std::pmr::unordered_map<std::pmr::string, std::uint32_t> places_{&blocks_};
    std::pmr::string key_{&blocks_};
};

// The place of one fact column's text from a log's facts; Date Time is built from two of them.
std::uint32_t FactPlace(int column, const parallel::LogFacts& facts, TextInterner& texts)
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
    default: return 0;
    }
}

// One fact column of every row, its texts ranked in the list's order once they are all in, so
// that a sort by the column compares no texts; a log without the header marker shows its name
// alone. Each
// column starts at another row, so that the threads filling the columns side by side do not
// write the same stretch of memory at the same time.
void FillColumn(int column, FactTexts& table, std::vector<LogEntry>& rows,
                const std::vector<const parallel::LogFacts*>& facts, const DateReading& dates)
{
    TextInterner texts(table, column, dates);
    const size_t slot = static_cast<size_t>(column - NameColumn);
    const size_t count = rows.size();
    const size_t start = count * slot / FactColumnCount;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (start + k) % count;
        if (facts[i]->hasMarker)
            rows[i].factPlaces[slot] = FactPlace(column, *facts[i], texts);
    }
    table.rankTexts(column);
}

// How the load reads its dates: as chosen, or by the order the folder's own dates show.
DateReading ReadingOfDates(const std::vector<const parallel::LogFacts*>& facts, DateOrder chosen)
{
    FolderDateOrder folder;
    if (chosen == DateOrder::Automatic) {
        for (const parallel::LogFacts* log : facts) {
            if (log->hasMarker)
                folder.add(log->date);
        }
    }
    return DateReading(chosen, folder.order());
}

}  // namespace

// The fact columns are filled on the parallel map, one column to a thread, each into its own part
// of the table; the rows share the table once it is complete.
std::vector<LogEntry> BuildLogEntries(std::vector<platform::ListedFile> candidates,
                                      const std::vector<parallel::LogFacts>& facts, DateOrder dateOrder)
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
    const DateReading dates = ReadingOfDates(rowFacts, dateOrder);
    QSharedDataPointer<FactTexts> table(new FactTexts);
    FactTexts& texts = *table.data();   // no row shares it yet
    parallel::MapControl control;
    parallel::ParallelMap(
        FactColumnCount,
        [&](size_t slot) {
            FillColumn(NameColumn + static_cast<int>(slot), texts, rows, rowFacts, dates);
            return char{};
        },
        control);
    for (LogEntry& row : rows)
        row.factTexts = table;
    return rows;
}

std::optional<std::vector<LogEntry>> LoadLogEntries(const std::filesystem::path& logFolder,
                                                    parallel::MapControl& control, DateOrder dateOrder)
{
    if (logFolder.empty())
        return std::vector<LogEntry>{};
    auto candidates = platform::ListLogCandidates(logFolder);
    const auto facts = parallel::ReadListedLogs(logFolder, candidates, control);
    if (!facts)
        return std::nullopt;
    return BuildLogEntries(std::move(candidates), *facts, dateOrder);
}

std::vector<LogEntry> LoadLogEntries(const std::filesystem::path& logFolder, DateOrder dateOrder)
{
    parallel::MapControl control;
    return *LoadLogEntries(logFolder, control, dateOrder);
}

}  // namespace lw
