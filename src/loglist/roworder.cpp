#include "loglist/roworder.h"

#include "common/nativepath.h"
#include "loglist/prefetch.h"
#include "loglist/sorttext.h"
#include "loglist/storeddate.h"

#include <algorithm>
#include <cstdint>

namespace lw {

namespace {

// The order of rows by a fact column when they share one table that ranks the column's texts: a
// counting sort by rank, stable, so that equal texts keep their order. Empty when the rows do not.
std::vector<size_t> OrderByRank(const std::vector<LogEntry>& rows, int column, bool descending)
{
    if (rows.empty() || !IsFactColumn(column) || !rows.front().factTexts)
        return {};
    const FactTexts* table = rows.front().factTexts.constData();
    const std::vector<std::uint32_t>& ranks = table->ranks(column);
    if (ranks.empty())
        return {};
    const std::uint32_t highest = *std::max_element(ranks.begin(), ranks.end());
    std::vector<std::uint32_t> keys;
    keys.reserve(rows.size());
    for (const LogEntry& row : rows) {
        const std::uint32_t place = row.factPlace(column);
        if (row.factTexts.constData() != table || place >= ranks.size())
            return {};
        keys.push_back(descending ? highest - ranks[place] : ranks[place]);
    }
    std::vector<size_t> starts(size_t{highest} + 2, 0);
    for (const std::uint32_t key : keys)
        ++starts[key + 1];
    for (size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[starts[keys[i]]++] = i;
    return order;
}

// The stable order of rows by the text of column.
std::vector<size_t> OrderByText(const std::vector<LogEntry>& rows, int column, bool descending)
{
    std::vector<QString> fileTexts;
    std::vector<QStringView> texts;
    texts.reserve(rows.size());
    if (column == FileColumn || column == DateTimeColumn) {
        fileTexts.reserve(rows.size());
        for (const LogEntry& row : rows)
            texts.push_back(fileTexts.emplace_back(column == FileColumn ? FromNativePath(row.fileName)
                                                                        : DateTimeSortText(row.factText(column))));
    } else {
        for (const LogEntry& row : rows)
            texts.push_back(column == BestLapColumn ? QStringView(row.bestLap) : row.factText(column));
    }
    return SortOrder(texts, descending);
}

}  // namespace

std::vector<size_t> RowOrder(const std::vector<LogEntry>& rows, int column, bool descending)
{
    std::vector<size_t> order = OrderByRank(rows, column, descending);
    if (order.size() != rows.size())
        order = OrderByText(rows, column, descending);
    return order;
}

// One cycle of the order after another, so that a long list needs no second block of rows. The
// places of the cycles are listed first, so that the rows a few moves ahead can be asked for while
// one moves; on a list larger than the caches every move would wait otherwise.
void MoveIntoOrder(std::vector<LogEntry>& rows, const std::vector<size_t>& order)
{
    constexpr size_t MovesAhead = 16;
    std::vector<size_t> walk;       // the places of each cycle, one cycle after another
    std::vector<size_t> cycleEnds;
    walk.reserve(rows.size());
    std::vector<char> listed(rows.size(), 0);
    for (size_t start = 0; start < order.size(); ++start) {
        if (listed[start] || order[start] == start)
            continue;
        size_t place = start;
        do {
            walk.push_back(place);
            listed[place] = 1;
            place = order[place];
        } while (place != start);
        cycleEnds.push_back(walk.size());
    }
    size_t begin = 0;
    for (const size_t end : cycleEnds) {
        LogEntry first = std::move(rows[walk[begin]]);
        for (size_t k = begin; k + 1 < end; ++k) {
            if (k + MovesAhead < walk.size()) {
                const auto* ahead = reinterpret_cast<const char*>(&rows[walk[k + MovesAhead]]);
                Prefetch(ahead);
                Prefetch(ahead + sizeof(LogEntry) - 1);
            }
            rows[walk[k]] = std::move(rows[walk[k + 1]]);
        }
        rows[walk[end - 1]] = std::move(first);
        begin = end;
    }
}


}  // namespace lw
