#include "settings/qtpickers.h"

#include "settings/logfolderfilter.h"
#include "settings/pickerforms.h"

#include <QDir>
#include <QFileInfo>

namespace lw {
namespace {

// The open request always asks for the second filter pair, counting from 1.
constexpr int OpenFilterIndex = 2;

// A dialog may move the current directory while the user browses; it is put back at the end.
class CurrentDirectoryKeeper {
public:
    CurrentDirectoryKeeper() : saved_(QDir::currentPath()) {}
    ~CurrentDirectoryKeeper() { QDir::setCurrent(saved_); }
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

private:
    QString saved_;
};

}  // namespace

QtPickers::QtPickers(QFileDialog::Options options) : options_(options) {}

// Qt's folder dialog offers only file-system folders, which is all that the flags ask for.
QString QtPickers::BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder,
                                   int /*flags*/)
{
    const CurrentDirectoryKeeper keeper;
    QFileDialog dialog(owner, title);
    // The logs of a folder are shown, greyed and not to be chosen, so that the user sees it is the
    // folder of the logs; other files would only crowd it.
    dialog.setOptions(options_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setProxyModel(new LogFolderFilter(&dialog));
    if (!initialFolder.isEmpty())
        dialog.setDirectory(QDir::fromNativeSeparators(initialFolder));

    lastError_ = {};
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (!chosen) {
        lastError_ = CancelledBrowseStatus();
        return QString();
    }
    return FolderResultForm(dialog.selectedFiles().first());
}

void QtPickers::ClearFileFilter()
{
    fileFilter_.clear();
}

void QtPickers::AddFileFilter(const QString& description, const QString& pattern)
{
    fileFilter_.add(description, pattern);
}

QString QtPickers::ShowOpenFile(QWidget* owner, const QString& initialFileName, const QString& defaultExtension,
                                const QString& initialFolder, const QString& title, bool singleSelection,
                                QString* fileTitle)
{
    const CurrentDirectoryKeeper keeper;
    if (fileTitle)
        fileTitle->clear();
    QFileDialog dialog(owner, title, QDir::fromNativeSeparators(initialFolder));
    dialog.setOptions(options_);
    dialog.setFileMode(singleSelection ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    const QStringList nameFilters = fileFilter_.nameFilters();
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(fileFilter_.nameFilterAt(OpenFilterIndex));
    }
    dialog.setDefaultSuffix(DefaultSuffix(defaultExtension));
    if (!initialFileName.isEmpty())
        dialog.selectFile(initialFileName);

    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return QString();
    if (fileTitle)
        *fileTitle = FileTitleBuffer(QFileInfo(files.first()).fileName());
    return OpenFileBuffer(initialFileName, files);
}

}  // namespace lw
