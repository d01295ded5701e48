#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace lw {

// The order of the log list's sort: text order with runs of digits compared by their numeric
// value, so that 9:59,999 comes before 10:05,000 and every time before "No valid laps".
// Negative, zero or positive like strcmp.
int CompareSortText(const QString& a, const QString& b);
int CompareSortText(QStringView a, QStringView b);

// The stable order of texts by CompareSortText: order[k] is the index of the text that comes
// k-th. Descending reverses the comparison, not the result, so that equal texts keep their order
// either way. The texts are gathered into one block first, so that a long list sorts without
// chasing every row's text through memory.
std::vector<std::size_t> SortOrder(const std::vector<QStringView>& texts, bool descending);

}  // namespace lw
