/*
 * Builds the text of a delete confirmation, one line each for the heading with the total, the
 * first names and the count of the rest.
 */
#include "mainwindow/deletemessages.h"

#include "common/nativepath.h"

#include <QStringList>

#include <algorithm>

namespace lw {

QString DeleteMessages::whatGoes(const std::vector<std::filesystem::path>& names, DeleteMode mode)
{
    const int count = static_cast<int>(names.size());
    QStringList lines;
    lines.append(mode == DeleteMode::ToTrash
                     ? tr("%n log(s) will be moved to the trash:", nullptr, count)
                     : tr("%n log(s) will be deleted for good and cannot be brought back:", nullptr, count));
    // With 8 names and a limit of 5, five are listed and the last line counts 3 more; with 5 or
    // fewer that line is left out.
    const int listed = std::min(count, NamesListed);
    for (int i = 0; i < listed; ++i)
        lines.append(FromNativePath(names[static_cast<size_t>(i)]));
    if (count > listed)
        lines.append(tr("and %n more", nullptr, count - listed));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace lw
