/*
 * Collects description and pattern pairs, the newest in front, and turns them into Qt name filters
 * on each request.
 */
#include "settings/filefilterlist.h"

namespace lw {

void FileFilterList::clear()
{
    pairs_.clear();
}

void FileFilterList::add(const QString& description, const QString& pattern)
{
    pairs_.prepend({description, pattern});
}

QStringList FileFilterList::nameFilters() const
{
    QStringList filters;
    for (const auto& [description, pattern] : pairs_) {
        // Several patterns are written "*.exe;*.com"; a Qt name filter separates them by spaces.
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The pair "Programs", "*.exe;*.com" gives "Programs (*.exe *.com)". Both markers are
        // filled in one call, so a "%2" inside a description is not replaced.
        filters.append(QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters;
}

QString FileFilterList::nameFilterAt(int index) const
{
    const QStringList filters = nameFilters();
    if (filters.isEmpty())
        return QString();
    // With three pairs, index 3 gives the last; 0, -1 and 4 give the first.
    if (index < 1 || index > filters.size())
        return filters.first();
    return filters.at(index - 1);
}

}  // namespace lw
