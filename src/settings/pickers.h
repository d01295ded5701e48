#pragma once

#include <QString>

class QWidget;

namespace lw {

// The folder and file pickers behind a seam, so that tests can answer them without a person.
// Results keep their platform forms: a folder path without trailing separator (a root keeps its
// separator) or empty text; the raw file buffer, from which NUL to space and a trim give the path.
// Both leave the current directory and drive as they found them.
class Pickers {
public:
    virtual ~Pickers() = default;

    // AdvBFF.BrowseForFolder
    virtual QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder,
                                    int flags) = 0;
    // GetOpenFileApi
    virtual void ClearFileFilter() = 0;
    virtual void AddFileFilter(const QString& description, const QString& pattern) = 0;
    virtual QString ShowOpenFile(QWidget* owner, const QString& initialFileName, const QString& defaultExtension,
                                 const QString& initialFolder, const QString& title, bool singleSelection,
                                 QString* fileTitle) = 0;
};

// The pickers on Qt's folder and file dialogs.
Pickers& StandardPickers();

}  // namespace lw
