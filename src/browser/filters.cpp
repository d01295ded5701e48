#include "filters.h"

#include <QSet>
#include <QStringView>

namespace lw {

namespace {

constexpr int VenueBox = 1;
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
// with many distinct values is not scanned once per row. Rows share one instance of each text
// (see BuildLogEntries), so a text met before is known by its address, without hashing it again.
QStringList FilterEntries(int box, const std::vector<LogEntry>& rows)
{
    QStringList entries;
    QSet<QStringView> seen;
    QSet<const QChar*> seenTexts;
    const int column = FilterColumn(box);
    for (const auto& row : rows) {
        const QString& text = row.text[column];
        const auto known = seenTexts.size();
        seenTexts.insert(text.constData());
        if (seenTexts.size() == known)
            continue;
        const QStringView key = KeyPart(box, text);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        entries.append(key.toString());
    }
    return entries;
}

bool MatchesFilter(int box, const LogEntry& row, const QString& value)
{
    return KeyPart(box, row.text[FilterColumn(box)]) == value;
}

}  // namespace lw
