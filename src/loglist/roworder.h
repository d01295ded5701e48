#pragma once

#include "loglist/logentry.h"

#include <cstddef>
#include <vector>

// Putting the rows of the list in order fast: the order comes from the ranks of a load's fact
// table where the rows share one (a counting sort), else from their texts; the rows then move
// within their vector. Equal texts keep their order either way.
namespace lw {

// The stable order of rows by the text of column: order[k] is the row that goes to place k.
// Descending order reverses the comparison, not the result.
std::vector<std::size_t> RowOrder(const std::vector<LogEntry>& rows, int column, bool descending);

// Moves each row to its place in order within the vector the rows are in.
void MoveIntoOrder(std::vector<LogEntry>& rows, const std::vector<std::size_t>& order);

}  // namespace lw
