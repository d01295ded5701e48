// The main window on the desktop: the log folder of the command line and the first start's
// search for the game's logs.
#include "mainwindow/form1.h"

#include "mainwindow/logstatusbar.h"
#include "settings/gameplaces.h"

#include <QDir>
#include <QStatusBar>

namespace lw {

namespace {

// A folder named as the list names folders: native separators and one at the end, however the
// command line ended it.
QString WithOneSeparator(const QString& folder)
{
    QString named = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!named.endsWith(QDir::separator()))
        named += QDir::separator();
    return named;
}

}  // namespace

void Form1::useRunFolder(const QString& folder)
{
    if (!storedFileName_)
        storedFileName_ = folders.filename;
    runFolder_ = WithOneSeparator(folder);
    folders.filename = runFolder_;
    loadfile_Click();
}

void Form1::reportRunFolderProblem(const QString& problem)
{
    status_->setFolderNote(problem);
}

FolderSettings Form1::foldersToStore() const
{
    FolderSettings stored = folders;
    if (storedFileName_ && folders.filename == runFolder_)
        stored.filename = *storedFileName_;
    return stored;
}

void Form1::findGamePlacesIfUnset()
{
    if (!folders.filename.isEmpty())
        return;
    FindGamePlacesInBackground(this, [this](const GamePlaces& found) { takeFoundPlaces(found); });
}

// A value the user has set meanwhile in Settings stays; the found ones are stored at close like
// any other value.
void Form1::takeFoundPlaces(const GamePlaces& found)
{
    if (!folders.filename.isEmpty())
        return;
    if (folders.Motecname.isEmpty())
        folders.Motecname = found.interpreter;
    if (found.logFolder.isEmpty()) {
        statusBar()->showMessage(tr("Choose the log folder in Settings: no game logs were found in the Wine or "
                                    "Proton prefixes"));
        return;
    }
    folders.filename = found.logFolder;
    statusBar()->showMessage(tr("Press Load/Refresh to list the game logs found in %1").arg(found.logFolder));
}

}  // namespace lw
