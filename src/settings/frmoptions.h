#pragma once

#include "common/appsettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lw {

class Pickers;
struct GamePlaces;

// "Opzioni": edits the GTR log folder, the Interpreter path, the copy option, whether a delete
// is for good and the order of the logs' dates in the main window's run-time values. Only a valid OK writes them back, all at once.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    frmOptions(FolderSettings& values, Pickers& pickers, QWidget* owner);

signals:
    // The GTR log folder was browsed for: the main window empties its four lists at once.
    void logFolderBrowsed();

private:
    void createControls();
    void connectControls();
    void Form_Load();
    void centerOnScreen();
    void CheckCopyDirName_Toggled(bool checked);
    void Browsefile_Click();
    void BrowseCopyDirName_Click();
    void BrowseMotec_Click();
    void cmdOK_Click();
    void Find_Click();
    void showFoundPlaces(const GamePlaces& found);
    void setCopyRowVisible(bool visible);
    std::optional<QString> browseFolder(const QString& current);
    QString motecInitialFolder() const;

    FolderSettings& values_;
    Pickers& pickers_;
    QLabel* Label1_ = nullptr;
    QLineEdit* filename_ = nullptr;
    QPushButton* Browsefile_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* MotecPath_ = nullptr;
    QPushButton* BrowseMotec_ = nullptr;
    QCheckBox* CheckCopyDirName_ = nullptr;
    QCheckBox* deletePermanentlyBox_ = nullptr;
    QCheckBox* followFolderBox_ = nullptr;
    QLabel* dateOrderLabel_ = nullptr;
    QComboBox* dateOrderBox_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLineEdit* CopyDirName_ = nullptr;
    QPushButton* BrowseCopyDirName_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* Find_ = nullptr;
    QLabel* FindResult_ = nullptr;
    QPushButton* useAccLogs_ = nullptr;
};

}  // namespace lw
