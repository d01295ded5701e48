/*
 * Counts the rows whose text in the given column equals value, leaving the rows unchanged.
 */
#include "floors.h"

namespace lw::bench {

std::uint64_t FilterFloor(const std::vector<LogEntry>& rows, int column, const QString& value)
{
    std::uint64_t sum = 0;
    for (const auto& row : rows)
        sum += row.factText(column) == value;
    return sum;
}

}  // namespace lw::bench
