#include "loglist/filters.h"

#include "loglist/laptimerange.h"

#include <QSet>
#include <QStringView>

#include <cstdint>
#include <utility>

namespace lw {

namespace {

constexpr int DateBox = 3;
constexpr qsizetype DateLength = 10;   // "CCCC/AA/BB" of the Date Time column
const QString Spa = QStringLiteral("Spa");

// The key is always a part of the text: a venue's closing "Spa", the date part, or all of it.
// Matching and listing use the part where it lies, without building a key per row.
QStringView KeyPart(int box, const QString& text)
{
    if (box == VenueBox && text.endsWith(Spa, Qt::CaseSensitive))
        return QStringView(text).right(Spa.size());
    if (box == DateBox)
        return QStringView(text).left(DateLength);
    return text;
}

}  // namespace

QString FilterKey(int box, const QString& text)
{
    const QStringView key = KeyPart(box, text);
    return key.size() == text.size() ? text : key.toString();
}

void AddFilterValue(QStringList& entries, int box, const QString& text)
{
    const QString key = FilterKey(box, text);
    if (!entries.contains(key, Qt::CaseSensitive))
        entries.append(key);
}

// The same result as AddFilterValue row by row, with a set beside the list so that a long list
// with many distinct values is not scanned once per row. The rows of a load share one table of
// texts (see BuildLogEntries), so a text met before is known by its place, without hashing it again.
QStringList FilterEntries(int box, const std::vector<LogEntry>& rows)
{
    QStringList entries;
    QSet<QStringView> seen;
    const FactTexts* table = nullptr;
    std::vector<char> met;
    const int column = FilterColumn(box);
    for (const auto& row : rows) {
        if (row.factTexts.constData() != table) {
            table = row.factTexts.constData();
            met.assign(table ? table->size(column) : 1, 0);
        }
        const std::uint32_t place = row.factPlace(column);
        if (std::exchange(met[place], 1) != 0)
            continue;
        const QStringView key = KeyPart(box, row.factText(column));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        entries.append(key.toString());
    }
    return entries;
}

bool MatchesFilter(int box, const LogEntry& row, const QString& value)
{
    if (box == LapTimeRangeStep)
        return KeepsUnderStep(box, value)(row);
    return KeyPart(box, row.factText(FilterColumn(box))) == value;
}

std::function<bool(const LogEntry&)> KeepsUnderStep(int box, const QString& value)
{
    if (box != LapTimeRangeStep)
        return [box, value](const LogEntry& row) { return KeyPart(box, row.factText(FilterColumn(box))) == value; };
    const std::optional<LapTimeRange> range = LapTimeRangeOfKey(value);
    if (!range)
        return [](const LogEntry&) { return false; };
    return [range = *range](const LogEntry& row) { return BestLapInRange(row.bestLap, range); };
}

bool IsFilterKey(int box, const QString& value)
{
    if (box < 0 || box > LapTimeRangeStep || value.isEmpty())
        return false;
    return box != LapTimeRangeStep || LapTimeRangeOfKey(value).has_value();
}

}  // namespace lw
