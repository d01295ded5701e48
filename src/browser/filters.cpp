#include "filters.h"

#include <QSet>

namespace lw {

namespace {

constexpr int VenueBox = 1;
constexpr int DateBox = 3;
constexpr qsizetype DateLength = 10;   // "CCCC/AA/BB" of the Date Time column

}  // namespace

QString FilterKey(int box, const QString& text)
{
    if (box == VenueBox && text.endsWith(QStringLiteral("Spa"), Qt::CaseSensitive))
        return QStringLiteral("Spa");
    if (box == DateBox)
        return text.left(DateLength);
    return text;
}

void AddFilterValue(QStringList& entries, int box, const QString& text)
{
    const QString key = FilterKey(box, text);
    if (!entries.contains(key, Qt::CaseSensitive))
        entries.append(key);
}

// The same result as AddFilterValue row by row, with a set beside the list so that a long list
// with many distinct values is not scanned once per row.
QStringList FilterEntries(int box, const std::vector<LogEntry>& rows)
{
    QStringList entries;
    QSet<QString> seen;
    const int column = FilterColumn(box);
    for (const auto& row : rows) {
        QString key = FilterKey(box, row.text[column]);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        entries.append(std::move(key));
    }
    return entries;
}

bool MatchesFilter(int box, const LogEntry& row, const QString& value)
{
    return FilterKey(box, row.text[FilterColumn(box)]) == value;
}

}  // namespace lw
