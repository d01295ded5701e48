/*
 * Edits a FolderSettings in a modal dialog. The constructor builds the controls, connects them and
 * then loads the settings into them. Browsing and the background search write only to the
 * controls; the settings, held by reference, change in cmdOK_Click alone, so cancelling leaves
 * them as they were. A log folder put in by a browse, by a search or by the ACC button is
 * announced through logFolderBrowsed, whereas one typed by hand is not.
 */
#include "settings/frmoptions.h"

#include "settings/gameplaces.h"
#include "settings/pickerforms.h"
#include "settings/pickers.h"
#include "common/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace lw {
namespace {

const QString FolderPickerTitle = QStringLiteral("Motek datalog dir");
constexpr int OnlyFileSystemFolders = 1;

// CustomizeWindowHint switches off the default title bar hints, so the title and the close button
// have to be asked for by name.
constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A twip is 1/1440 inch: at 96 dots per inch, 120 twips are 8 pixels and 5175 are 345.
void PlaceInTwips(QWidget* control, float left, float top, float width, float height)
{
    control->setGeometry(TwipsToPixels(left, control), TwipsToPixels(top, control), TwipsToPixels(width, control),
                         TwipsToPixels(height, control));
}

// The system font may be wider than the one the dialog was drawn for: a one-line caption grows to
// its text rather than being cut, as far as the dialog reaches.
void FitCaption(QLabel* label)
{
    // In a dialog 410 pixels wide, a label at x 8 has room for 402: a 193-pixel label whose text
    // needs 230 grows to 230, one that needs 450 stops at 402. A label is never made narrower than
    // its placed width.
    const int room = label->parentWidget()->width() - label->x();
    label->resize(std::min(std::max(label->width(), label->sizeHint().width()), room), label->height());
}

// The dialog is the control's parent and deletes it, so callers keep plain pointers. Control
// appears only in the return type, so each call has to name it.
template <typename Control>
Control* MakeControl(QWidget* dialog, const QString& name)
{
    auto* control = new Control(dialog);
    control->setObjectName(name);
    return control;
}

QLabel* MakeLabel(QWidget* dialog, const QString& name, const QString& caption)
{
    auto* label = MakeControl<QLabel>(dialog, name);
    label->setText(caption);
    return label;
}

QLineEdit* MakeTextBox(QWidget* dialog, const QString& name, const QString& accessibleName)
{
    auto* textBox = MakeControl<QLineEdit>(dialog, name);
    textBox->setAccessibleName(accessibleName);
    return textBox;
}

// No button of this dialog is a default button: Enter presses none of them.
QPushButton* MakeButton(QWidget* dialog, const QString& name, const QString& caption)
{
    auto* button = MakeControl<QPushButton>(dialog, name);
    button->setText(caption);
    button->setAccessibleName(caption);
    // A push button in a QDialog is auto-default unless told otherwise, so setDefault(false) alone
    // would still let Enter press a button that has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The button shows only "...", so what it browses for is put in the accessible description, where
// a screen reader can find it.
QPushButton* MakeBrowseButton(QWidget* dialog, const QString& name, const QString& browsedFor)
{
    auto* button = MakeButton(dialog, name, QStringLiteral("..."));
    button->setAccessibleDescription(QStringLiteral("Browse for the ") + browsedFor);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    button->setFont(font);
    return button;
}

// A chosen folder is held with exactly one trailing separator.
QString WithSeparator(const QString& folder)
{
    // A forward slash counts as well, since Qt writes paths with it on every platform; "C:/logs/"
    // therefore gets no second separator.
    if (folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QDir::separator();
}

}  // namespace

// Both values and pickers are kept as references and must outlive the dialog.
frmOptions::frmOptions(FolderSettings& values, Pickers& pickers, QWidget* owner)
    : QDialog(owner, DialogFlags), values_(values), pickers_(pickers)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Opzioni"));
    setModal(true);
    setFixedSize(TwipsToPixels(6150, this), TwipsToPixels(4920, this));
    // The order matters: connectControls needs the controls to exist, and Form_Load writes the
    // settings into them.
    createControls();
    connectControls();
    Form_Load();
}

void frmOptions::createControls()
{
    const QString logFolderCaption = QStringLiteral("GTR Logged Data path");
    const QString programCaption = QStringLiteral("MoTeC Interpreter: MintWin.exe path");
    const QString copyFolderCaption = QStringLiteral("MOTEC Logged Data path");

    Label1_ = MakeLabel(this, QStringLiteral("Label1"), logFolderCaption);
    filename_ = MakeTextBox(this, QStringLiteral("filename"), logFolderCaption);
    Browsefile_ = MakeBrowseButton(this, QStringLiteral("Browsefile"), logFolderCaption);
    Label2_ = MakeLabel(this, QStringLiteral("Label2"), programCaption);
    MotecPath_ = MakeTextBox(this, QStringLiteral("MotecPath"), programCaption);
    BrowseMotec_ = MakeBrowseButton(this, QStringLiteral("BrowseMotec"), programCaption);
    CheckCopyDirName_ = MakeControl<QCheckBox>(this, QStringLiteral("CheckCopyDirName"));
    CheckCopyDirName_->setText(
        QStringLiteral("Copy marked log file in a selected directory before open Motec Interpreter"));
    // The box is hidden but still in use: Form_Load sets it from CopyLogFlag, its state decides
    // whether the copy folder row shows, and OK writes it back. Removing it would lose the flag.
    CheckCopyDirName_->setVisible(false);
    deletePermanentlyBox_ = MakeControl<QCheckBox>(this, QStringLiteral("DeletePermanently"));
    deletePermanentlyBox_->setText(tr("Delete permanently"));
    deletePermanentlyBox_->setAccessibleName(tr("Delete permanently"));
    deletePermanentlyBox_->setToolTip(tr("Delete logs for good instead of moving them to the trash"));
    followFolderBox_ = MakeControl<QCheckBox>(this, QStringLiteral("FollowLogFolder"));
    followFolderBox_->setText(tr("Follow the log folder"));
    followFolderBox_->setAccessibleName(tr("Follow the log folder"));
    followFolderBox_->setToolTip(tr("New, changed and removed logs show in the list without Load/Refresh"));
    const QString dateOrderCaption = tr("Dates in logs");
    dateOrderLabel_ = MakeLabel(this, QStringLiteral("DateOrderLabel"), dateOrderCaption);
    dateOrderBox_ = MakeControl<QComboBox>(this, QStringLiteral("DateOrder"));
    // An entry's position is the value stored in DatesInLogs: 0 automatic, 1 day first, 2 month
    // first. Reordering the entries would change what saved settings mean.
    dateOrderBox_->addItems({tr("Automatic"), tr("Day first"), tr("Month first")});
    dateOrderBox_->setAccessibleName(dateOrderCaption);
    dateOrderBox_->setToolTip(tr("How the logs store their dates; Automatic reads them as most logs of the folder "
                                 "show, day first when none tells. Takes effect at the next Load/Refresh."));
    dateOrderLabel_->setBuddy(dateOrderBox_);
    Label3_ = MakeLabel(this, QStringLiteral("Label3"), copyFolderCaption);
    CopyDirName_ = MakeTextBox(this, QStringLiteral("CopyDirName"), copyFolderCaption);
    BrowseCopyDirName_ = MakeBrowseButton(this, QStringLiteral("BrowseCopyDirName"), copyFolderCaption);
    cmdOK_ = MakeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel_ = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Annulla"));
    Find_ = MakeButton(this, QStringLiteral("Find"), tr("Find"));
    Find_->setToolTip(tr("Look for the game's logs and the Interpreter in the Wine and Proton prefixes"));
    FindResult_ = MakeLabel(this, QStringLiteral("FindResult"), QString());
    FindResult_->setWordWrap(true);
    useAccLogs_ = MakeButton(this, QStringLiteral("UseAccLogs"), tr("Use ACC's logs"));
    // Stays hidden until a search finds ACC's logs beside the game's.
    useAccLogs_->setVisible(false);

    PlaceInTwips(Label1_, 120, 120, 2895, 255);
    PlaceInTwips(filename_, 120, 480, 5175, 285);
    PlaceInTwips(Browsefile_, 5400, 480, 615, 255);
    PlaceInTwips(Label2_, 120, 1800, 3015, 255);
    PlaceInTwips(MotecPath_, 120, 2040, 5175, 285);
    PlaceInTwips(BrowseMotec_, 5400, 2040, 615, 255);
    PlaceInTwips(deletePermanentlyBox_, 120, 2520, 2775, 375);
    PlaceInTwips(dateOrderLabel_, 3000, 2580, 1095, 255);
    PlaceInTwips(dateOrderBox_, 4200, 2520, 1815, 315);
    PlaceInTwips(CheckCopyDirName_, 120, 3120, 5895, 375);
    PlaceInTwips(Label3_, 120, 3600, 2895, 255);
    PlaceInTwips(CopyDirName_, 120, 3840, 5175, 285);
    PlaceInTwips(BrowseCopyDirName_, 5400, 3840, 615, 255);
    PlaceInTwips(followFolderBox_, 120, 4440, 3495, 375);
    PlaceInTwips(cmdOK_, 3720, 4440, 1095, 375);
    PlaceInTwips(cmdCancel_, 4920, 4455, 1095, 375);
    PlaceInTwips(Find_, 120, 960, 1095, 375);
    PlaceInTwips(FindResult_, 1320, 900, 4695, 495);
    PlaceInTwips(useAccLogs_, 1320, 1410, 2295, 345);
    // Comes after the placing, because FitCaption works from each label's position and width.
    for (QLabel* label : {Label1_, Label2_, Label3_, dateOrderLabel_})
        FitCaption(label);
}

void frmOptions::connectControls()
{
    connect(CheckCopyDirName_, &QCheckBox::toggled, this, &frmOptions::CheckCopyDirName_Toggled);
    connect(Browsefile_, &QPushButton::clicked, this, &frmOptions::Browsefile_Click);
    connect(BrowseCopyDirName_, &QPushButton::clicked, this, &frmOptions::BrowseCopyDirName_Click);
    connect(BrowseMotec_, &QPushButton::clicked, this, &frmOptions::BrowseMotec_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(Find_, &QPushButton::clicked, this, &frmOptions::Find_Click);
    // The button's tooltip also holds the folder it stands for: showFoundPlaces stores the path
    // there and this click reads it back. Changing the tooltip to other text would put that text
    // in the log folder box.
    connect(useAccLogs_, &QPushButton::clicked, this, [this] {
        filename_->setText(useAccLogs_->toolTip());
        emit logFolderBrowsed();
    });
}

// Runs once, from the constructor, and leaves every control in line with the settings before the
// dialog is shown.
void frmOptions::Form_Load()
{
    centerOnScreen();
    filename_->setText(values_.filename);
    MotecPath_->setText(values_.Motecname);
    CopyDirName_->setText(values_.CopyDirName);
    // Only 1 ticks this box, as in DeleteModeOf, so an unexpected value such as 2 keeps deletes
    // undoable. The follow box below is ticked by any value but 0.
    deletePermanentlyBox_->setChecked(values_.DeletePermanently == 1);
    followFolderBox_->setChecked(values_.FollowLogFolder != 0);
    const int dateOrder = values_.DatesInLogs;
    // A stored value outside the list, such as -1 or 3, selects Automatic, and a later OK then
    // saves it as 0.
    dateOrderBox_->setCurrentIndex(dateOrder >= 0 && dateOrder < dateOrderBox_->count() ? dateOrder : 0);

    const bool copyOn = values_.CopyLogFlag != 0;
    {
        // setChecked signals only when the state changes, so an unticked box that stays unticked
        // would never set up the copy row. The signal is blocked and the handler called directly,
        // which makes it run exactly once in either case.
        const QSignalBlocker blocker(CheckCopyDirName_);
        CheckCopyDirName_->setChecked(copyOn);
    }
    // Has to follow the filling of CopyDirName_: with copying off it empties that box, so a folder
    // saved earlier does not show and OK stores an empty one.
    CheckCopyDirName_Toggled(copyOn);
}

// Centres on the whole screen, taskbar included, and falls back to the primary screen when the
// dialog has none yet. A 410 by 328 dialog on a 1920 by 1080 screen goes to 755, 376 from the
// screen's corner. The size must be fixed before this runs.
void frmOptions::centerOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// Unticking empties the copy folder as well as hiding its row; ticking again shows an empty box,
// not the former text.
void frmOptions::CheckCopyDirName_Toggled(bool checked)
{
    setCopyRowVisible(checked);
    if (!checked)
        CopyDirName_->clear();
}

void frmOptions::setCopyRowVisible(bool visible)
{
    Label3_->setVisible(visible);
    CopyDirName_->setVisible(visible);
    BrowseCopyDirName_->setVisible(visible);
}

// A cancelled picker gives nothing: the field keeps its text, and nothing else changes either.
std::optional<QString> frmOptions::browseFolder(const QString& current)
{
    // The picker is handed the field's present text as its current folder. An empty result becomes
    // nullopt, so callers never mistake a cancel for a folder.
    const QString chosen =
        CleanPickerResult(pickers_.BrowseForFolder(this, FolderPickerTitle, current, OnlyFileSystemFolders));
    if (chosen.isEmpty())
        return std::nullopt;
    return WithSeparator(chosen);
}

void frmOptions::Browsefile_Click()
{
    const std::optional<QString> chosen = browseFolder(filename_->text());
    if (!chosen)
        return;
    // The signal goes out even when the same folder is chosen again, unlike in showFoundPlaces,
    // which compares first.
    filename_->setText(*chosen);
    emit logFolderBrowsed();
}

// No signal here: logFolderBrowsed is about the log folder only.
void frmOptions::BrowseCopyDirName_Click()
{
    if (const std::optional<QString> chosen = browseFolder(CopyDirName_->text()))
        CopyDirName_->setText(*chosen);
}

void frmOptions::BrowseMotec_Click()
{
    // Filters may be left from an earlier use of the pickers, so the list is emptied before this
    // dialog's one is added.
    pickers_.ClearFileFilter();
    pickers_.AddFileFilter(QStringLiteral("MintWin exe file"), QStringLiteral("*.exe"));
    QString fileTitle;
    const QString chosen = CleanPickerResult(pickers_.ShowOpenFile(
        this, QString(), QStringLiteral("*.exe"), motecInitialFolder(), QStringLiteral("exe file"), true, &fileTitle));
    if (!chosen.isEmpty())
        MotecPath_->setText(chosen);
}

// The file dialog opens in the folder of the program already set, when that folder exists.
QString frmOptions::motecInitialFolder() const
{
    // "C:\Tools\MintWin.exe" gives "C:\Tools" if that folder exists. A bare "MintWin.exe" is taken
    // as relative and gives the current directory. The empty string leaves the choice of folder to
    // the picker.
    const QString program = MotecPath_->text().trimmed();
    if (program.isEmpty())
        return QString();
    const QDir folder = QFileInfo(QDir::fromNativeSeparators(program)).dir();
    if (!folder.exists())
        return QString();
    return QDir::toNativeSeparators(folder.absolutePath());
}

void frmOptions::cmdOK_Click()
{
    // The check stands before the first write, so a refused OK leaves the settings unchanged and
    // the dialog open for correction.
    if (filename_->text() == CopyDirName_->text()) {
        QMessageBox::warning(this, QStringLiteral("Warning"),
                             QStringLiteral("Gtr Datalog dir and Motec datalog dir could not be the same"),
                             QMessageBox::Ok);
        return;
    }
    values_.filename = filename_->text();
    values_.Motecname = MotecPath_->text();
    values_.CopyDirName = CopyDirName_->text();
    values_.CopyLogFlag = CheckCopyDirName_->isChecked() ? 1 : 0;
    values_.DeletePermanently = deletePermanentlyBox_->isChecked() ? 1 : 0;
    // Form_Load has selected a valid entry and the list is not editable, so the index is 0, 1 or 2
    // and fits the narrower type.
    values_.DatesInLogs = static_cast<qint16>(dateOrderBox_->currentIndex());
    values_.FollowLogFolder = followFolderBox_->isChecked() ? 1 : 0;
    // Closes the dialog last, so that whoever waits for its result finds the settings already
    // written.
    accept();
}

// The button stays disabled until showFoundPlaces enables it again, which keeps a second search
// from starting meanwhile. The callback works on this dialog's controls, so it has to run on the
// interface thread while the dialog still exists.
void frmOptions::Find_Click()
{
    Find_->setEnabled(false);
    FindResult_->setText(tr("Looking for the game's logs..."));
    FindGamePlacesInBackground(this, [this](const GamePlaces& found) { showFoundPlaces(found); });
}

// Each text box takes what was found for it; one with nothing found keeps its text.
void frmOptions::showFoundPlaces(const GamePlaces& found)
{
    Find_->setEnabled(true);
    if (!found.interpreter.isEmpty())
        MotecPath_->setText(found.interpreter);
    // A folder that is already in the box is not announced again. This block needs the game's logs
    // and the ACC block below needs them missing, so one search sends the signal at most once.
    if (!found.logFolder.isEmpty() && found.logFolder != filename_->text()) {
        filename_->setText(found.logFolder);
        emit logFolderBrowsed();
    }
    // Assetto Corsa Competizione's logs are offered beside the game's; they take the box only
    // when the game's were not found.
    useAccLogs_->setToolTip(found.accLogFolder);
    // With only ACC's logs found the button stays hidden, since their folder goes straight into
    // the box.
    useAccLogs_->setVisible(!found.accLogFolder.isEmpty() && !found.logFolder.isEmpty());
    if (found.logFolder.isEmpty() && !found.accLogFolder.isEmpty() && found.accLogFolder != filename_->text()) {
        filename_->setText(found.accLogFolder);
        emit logFolderBrowsed();
    }
    // ACC's logs are tested first, and the message then speaks of logs only; an Interpreter found
    // in the same search shows just in its own text box. The later branches cover the searches
    // without ACC's logs.
    if (!found.accLogFolder.isEmpty())
        FindResult_->setText(found.logFolder.isEmpty() ? tr("Found ACC's logs; no GTR logs found.")
                                                       : tr("Found the game's logs and ACC's logs."));
    else if (found.logFolder.isEmpty() && found.interpreter.isEmpty())
        FindResult_->setText(tr("Nothing found: no game logs and no MintWin.exe in the Wine, Proton, Lutris or "
                                "Bottles prefixes."));
    else if (found.logFolder.isEmpty())
        FindResult_->setText(tr("Found the Interpreter; no game logs found."));
    else if (found.interpreter.isEmpty())
        FindResult_->setText(tr("Found the game's logs; no MintWin.exe found."));
    else
        FindResult_->setText(tr("Found the game's logs and the Interpreter."));
}

}  // namespace lw
