/*
 * Turns dialog results into the padded, NUL-separated texts that callers of the pickers expect,
 * and turns such a text back into a plain path. The two buffer functions build the padding first
 * and lay the chosen names over its start, so the length stays fixed unless the names outgrow it.
 * An empty choice gives empty text without any padding.
 */
#include "settings/pickerforms.h"

#include <QDir>
#include <QFileInfo>

namespace lw {
namespace {

constexpr QChar Nul{u'\0'};
constexpr int FileBufferPadding = 1024;
constexpr int FileTitlePadding = 512;

// What the dialog writes over the start of a buffer; the rest of the buffer stays as it was.
QString Overwrite(const QString& buffer, const QString& content)
{
    // Content of 3 characters over a buffer of 10 keeps the buffer's last 7; content at least as
    // long as the buffer replaces it whole.
    if (content.size() >= buffer.size())
        return content;
    return content + buffer.mid(content.size());
}

// The list must not be empty, which OpenFileBuffer checks first. Several files are named relative
// to the folder of the first one, and an extra NUL closes the list.
QString SelectionList(const QStringList& chosenFiles)
{
    if (chosenFiles.size() == 1)
        return QDir::toNativeSeparators(chosenFiles.first()) + Nul;
    QString list = QDir::toNativeSeparators(QFileInfo(chosenFiles.first()).absolutePath()) + Nul;
    for (const QString& file : chosenFiles)
        list += QFileInfo(file).fileName() + Nul;
    return list + Nul;
}

// "C:" alone, as cleanPath leaves a drive root where drives are unknown.
bool IsDriveLetter(const QString& folder)
{
    return folder.size() == 2 && folder.at(0).isLetter() && folder.at(1) == QLatin1Char(':');
}

}  // namespace

QString CleanPickerResult(const QString& raw)
{
    QString text = raw;
    // NULs between names become spaces too and stay, as only the two ends are trimmed.
    text.replace(Nul, QLatin1Char(' '));
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    qsizetype end = text.size();
    while (end > first && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}

QString FolderResultForm(const QString& chosenFolder)
{
    if (chosenFolder.isEmpty())
        return QString();
    // cleanPath drops a trailing separator but keeps the one of "/" (and of "C:/" on Windows).
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosenFolder));
    // The slash makes it the drive's root again, since "C:" alone means the current folder of that
    // drive on Windows.
    if (IsDriveLetter(folder))
        folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder);
}

QString OpenFileBuffer(const QString& initialFileName, const QStringList& chosenFiles)
{
    if (chosenFiles.isEmpty())
        return QString();
    const QString buffer = initialFileName + QString(FileBufferPadding, QLatin1Char(' ')) + Nul + Nul;
    return Overwrite(buffer, SelectionList(chosenFiles));
}

QString FileTitleBuffer(const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QString buffer = Nul + QString(FileTitlePadding, QLatin1Char(' ')) + Nul + Nul;
    return Overwrite(buffer, fileName + Nul);
}

QString DefaultSuffix(const QString& defaultExtension)
{
    QString suffix = defaultExtension.trimmed();
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    // "*.exe" has become "exe" by now, while "*.*" has become "*" and "*.tar.gz" has become
    // "tar.gz", so both of those give no suffix.
    for (const QChar character : suffix) {
        if (!character.isLetterOrNumber() && character != QLatin1Char('_'))
            return QString();
    }
    return suffix;
}

}  // namespace lw
