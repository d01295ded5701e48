#pragma once

#include <QString>
#include <QStringList>

namespace lw {

// The result forms of the pickers, kept apart from the dialogs so that they can be checked alone.

// NUL characters become spaces and spaces at both ends go: what is left is the chosen path, or
// empty text when nothing was chosen.
QString CleanPickerResult(const QString& raw);

// A chosen folder as the folder picker returns it: native separators and no trailing separator,
// except that a root keeps its own ("/", "C:\").
QString FolderResultForm(const QString& chosenFolder);

// The file buffer as the open-file dialog leaves it: the initial file name followed by 1024
// spaces and two NULs, overwritten from the start by the chosen path and a NUL (or, for several
// files, by their folder and each name, each followed by a NUL). Empty when nothing was chosen.
QString OpenFileBuffer(const QString& initialFileName, const QStringList& chosenFiles);

// The file-title buffer likewise: a NUL, 512 spaces and two NULs, overwritten by the chosen
// file's name and a NUL.
QString FileTitleBuffer(const QString& fileName);

// The default extension handed over as "*.exe" becomes the suffix a file dialog appends ("exe");
// a pattern that is not one plain extension gives none.
QString DefaultSuffix(const QString& defaultExtension);

}  // namespace lw
