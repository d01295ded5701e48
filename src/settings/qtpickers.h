#pragma once

#include "settings/filefilterlist.h"
#include "settings/pickers.h"
#include "settings/pickerstatus.h"

#include <QFileDialog>

namespace lw {

// The pickers on Qt's folder and file dialogs. The dialog options are added to every dialog;
// tests pass QFileDialog::DontUseNativeDialog so that they can answer the dialog themselves.
class QtPickers : public Pickers {
public:
    explicit QtPickers(QFileDialog::Options options = {});

    QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder,
                            int flags) override;
    void ClearFileFilter() override;
    void AddFileFilter(const QString& description, const QString& pattern) override;
    QString ShowOpenFile(QWidget* owner, const QString& initialFileName, const QString& defaultExtension,
                         const QString& initialFolder, const QString& title, bool singleSelection,
                         QString* fileTitle) override;

    // Cleared by each folder browse, CancelledBrowseStatus() after a cancelled one.
    const PickerStatus& lastError() const { return lastError_; }

private:
    QFileDialog::Options options_;
    FileFilterList fileFilter_;
    PickerStatus lastError_;
};

}  // namespace lw
