/*
 * Drives the options dialog through its named child widgets and compares what it shows, what it
 * asks of its pickers and what it writes into the settings it was given. Each case starts from a
 * copy of the same stored values and gets its picker results from a fake, so no file dialog opens.
 * Clicks run the dialog's code at once, and the fields and the settings are compared afterwards,
 * since a field may change long before the settings do. The one modal box, the warning on OK, is
 * answered from a timer while the click that raised it is still running.
 */
#include "settings/frmoptions.h"

#include "modalanswer.h"
#include "settings/pickerforms.h"
#include "settings/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include <vector>

namespace {

using lw::FolderSettings;
using lw::frmOptions;

// Answers the pickers as a person would and records how they were asked.
class FakePickers : public lw::Pickers {
public:
    // The arguments of one BrowseForFolder call. The owner is only compared by address, never used
    // as a widget.
    struct FolderRequest {
        QWidget* owner;
        QString title;
        QString initialFolder;
        int flags;
    };
    // The arguments of one ShowOpenFile call, but for the initial folder, which is not recorded.
    struct FileRequest {
        QWidget* owner;
        QString initialFileName;
        QString defaultExtension;
        QString title;
        bool singleSelection;
    };

    // Both answers are handed back exactly as set, so a case can supply padded text that the
    // dialog has to clean. Left null, as they start, they act as a cancelled picker.
    QString folderAnswer;
    QString fileAnswer;
    std::vector<FolderRequest> folderRequests;
    std::vector<FileRequest> fileRequests;
    // Clears and adds in the order they came, an added pair as "description|pattern", so that a
    // single comparison covers both the filters and their order.
    QStringList filterCalls;

    QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder, int flags) override
    {
        folderRequests.push_back({owner, title, initialFolder, flags});
        return folderAnswer;
    }
    void ClearFileFilter() override { filterCalls.append(QStringLiteral("clear")); }
    void AddFileFilter(const QString& description, const QString& pattern) override
    {
        filterCalls.append(description + QLatin1Char('|') + pattern);
    }
    QString ShowOpenFile(QWidget* owner, const QString& initialFileName, const QString& defaultExtension,
                         const QString& /*initialFolder*/, const QString& title, bool singleSelection,
                         QString* fileTitle) override
    {
        fileRequests.push_back({owner, initialFileName, defaultExtension, title, singleSelection});
        // The title is emptied whatever the answer, and a caller may pass no pointer for it.
        if (fileTitle)
            *fileTitle = QString();
        return fileAnswer;
    }
};

// Looks the control up by object name and type, at any depth below the dialog. Renaming a control
// in the dialog therefore breaks these tests when they run, not when they are built. A miss is
// reported with the name, but the null pointer is still returned.
template <typename Control>
Control* Find(const frmOptions& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QString Text(const frmOptions& dialog, const char* name)
{
    return Find<QLineEdit>(dialog, name)->text();
}

// The dialog can be const here because findChild is a const method that returns its children as
// non-const.
void SetText(const frmOptions& dialog, const char* name, const QString& text)
{
    Find<QLineEdit>(dialog, name)->setText(text);
}

// The press and release are delivered before mouseClick returns, so whatever the button does is
// finished by then, including any modal box that it opens and waits for.
void Click(const frmOptions& dialog, const char* name)
{
    QTest::mouseClick(Find<QPushButton>(dialog, name), Qt::LeftButton);
}

// What the warning box held when it came up. If none did, shown stays false and the texts stay
// empty.
struct Warning {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Presses OK, dismissing the warning that it may show.
Warning PressOK(const frmOptions& dialog)
{
    Warning warning;
    // The answer must exist before the click, which does not return while a box is open. When OK
    // raises no box, the answer is destroyed with this function, well before its limit of 2000
    // polls at 5 ms, about 10 seconds, so the missing box is not reported as a failure.
    const lw::test::ModalAnswer<QMessageBox> answer([&warning](QMessageBox* box) {
        // The texts are copied before accept(), since the box cannot be relied on once its event
        // loop has ended.
        warning = {true, box->windowTitle(), box->text(), box->standardButtons()};
        box->accept();
    });
    Click(dialog, "cmdOK");
    return warning;
}

// In field order: CopyLogFlag, CopyDirName, filename, Motecname; the other fields keep their
// defaults. The two folders differ, so OK does not refuse them unless a case changes them.
const FolderSettings Stored{0, QStringLiteral("/motec/logs/"), QStringLiteral("/gtr/logs/"),
                            QStringLiteral("/opt/motec/MintWin.exe")};

// The dialog as the main window opens it, over values and pickers of its own: a case changes the
// values and the pickers' answers first, then opens it. The dialog writes into values on OK.
struct OptionsDialog {
    FolderSettings values = Stored;
    FakePickers pickers;
    // Empty until open(), so that a case can still change the values and answers the dialog starts
    // from. Declared last, it is destroyed first, while the values and pickers that the dialog
    // works on still exist.
    std::optional<frmOptions> dialog;

    frmOptions& open()
    {
        dialog.emplace(values, pickers, nullptr);
        // show() returns at once and leaves the case free to press buttons, where exec() would
        // hold it until the dialog closed. Without it, every isVisible() check on a control would
        // be false.
        dialog->show();
        return *dialog;
    }
};

TEST(frmOptionsTest, ShowsTheDesignedWindowAndCaptions)
{
    FolderSettings values = Stored;
    FakePickers pickers;
    frmOptions dialog(values, pickers, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Opzioni"));
    EXPECT_TRUE(dialog.isModal());
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "GTR Logged Data path"},
        {"Label2", "MoTeC Interpreter: MintWin.exe path"},
        {"Label3", "MOTEC Logged Data path"},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(Find<QLabel>(dialog, name)->text(), QString::fromLatin1(caption)) << name;
    const std::pair<const char*, const char*> buttons[] = {
        {"Browsefile", "..."}, {"BrowseMotec", "..."}, {"BrowseCopyDirName", "..."},
        {"cmdOK", "OK"},       {"cmdCancel", "Annulla"},
    };
    for (const auto& [name, caption] : buttons) {
        auto* button = Find<QPushButton>(dialog, name);
        EXPECT_EQ(button->text(), QString::fromLatin1(caption)) << name;
        EXPECT_EQ(button->accessibleName(), QString::fromLatin1(caption)) << name;
        // A QPushButton inside a QDialog is autoDefault unless told otherwise, and Enter in a
        // field would then press one of these buttons.
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << name;
    }
    EXPECT_TRUE(Find<QPushButton>(dialog, "Browsefile")->font().bold());
}

TEST(frmOptionsTest, LoadShowsTheCopyRowOnlyWhenTheCopyOptionIsOn)
{
    struct Case {
        qint16 flag;
        bool rowShown;
        QString copyFolder;
    };
    // Any flag other than 0 counts as on, so -1 shows the row just as 1 does. With 0 the copy
    // field is left empty although a folder is stored.
    const Case cases[] = {{0, false, QString()}, {1, true, Stored.CopyDirName}, {-1, true, Stored.CopyDirName}};
    for (const Case& c : cases) {
        OptionsDialog options;
        options.values.CopyLogFlag = c.flag;
        frmOptions& dialog = options.open();
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(Text(dialog, "filename"), Stored.filename);
        EXPECT_EQ(Text(dialog, "MotecPath"), Stored.Motecname);
        EXPECT_EQ(Text(dialog, "CopyDirName"), c.copyFolder);
        for (const char* name : {"Label3", "CopyDirName", "BrowseCopyDirName"})
            EXPECT_EQ(Find<QWidget>(dialog, name)->isVisible(), c.rowShown) << name;
        auto* check = Find<QCheckBox>(dialog, "CheckCopyDirName");
        // The check box is hidden even when the row is shown, yet it still carries the flag.
        EXPECT_FALSE(check->isVisible());
        EXPECT_EQ(check->isChecked(), c.rowShown);
    }
}

TEST(frmOptionsTest, OKWritesAllFourValuesWithTheCopyOptionAsOneOrZero)
{
    struct Case {
        qint16 stored;
        qint16 written;
        QString copyFolder;
    };
    // Nonzero flags are brought down to 1, so -1 and 7 both come back as 1. With 0 the copy field
    // opened empty, and OK writes that empty text in place of the stored "/motec/logs/".
    const Case cases[] = {{-1, 1, Stored.CopyDirName}, {7, 1, Stored.CopyDirName}, {0, 0, QString()}};
    for (const Case& c : cases) {
        OptionsDialog options;
        options.values.CopyLogFlag = c.stored;
        frmOptions& dialog = options.open();
        // The blank at the end must survive: typed text is taken as it stands, unlike the result
        // of a picker.
        SetText(dialog, "MotecPath", QStringLiteral("typed as typed "));
        const Warning warning = PressOK(dialog);
        SCOPED_TRACE(c.stored);
        EXPECT_FALSE(warning.shown);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(options.values.CopyLogFlag, c.written);
        EXPECT_EQ(options.values.CopyDirName, c.copyFolder);
        EXPECT_EQ(options.values.filename, Stored.filename);
        EXPECT_EQ(options.values.Motecname, QStringLiteral("typed as typed "));
    }
}

// The box shows whether DeletePermanently is 1; OK writes 1 or 0, Cancel leaves the value alone.
TEST(frmOptionsTest, DeletePermanentlyShowsTheStoredValueAndOnlyOKWritesIt)
{
    struct Case {
        qint16 stored;
        bool shownChecked;
        bool click;
        const char* button;
        qint16 written;
    };
    // A stored 2 is shown unchecked, so OK without a click turns it into 0. The Cancel rows click
    // the box first, so that there is a change which Cancel has to discard.
    const Case cases[] = {
        {0, false, true, "cmdOK", 1},   {1, true, true, "cmdOK", 0},     {1, true, false, "cmdOK", 1},
        {2, false, false, "cmdOK", 0},  {0, false, true, "cmdCancel", 0}, {1, true, true, "cmdCancel", 1},
    };
    for (const Case& c : cases) {
        OptionsDialog options;
        options.values.DeletePermanently = c.stored;
        frmOptions& dialog = options.open();
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        auto* box = Find<QCheckBox>(dialog, "DeletePermanently");
        EXPECT_EQ(box->text(), QStringLiteral("Delete permanently"));
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Delete permanently"));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->isChecked(), c.shownChecked);
        // A check box reacts only over its indicator and label, and the widget may be wider than
        // both. A point half the height in from the left edge hits the indicator; the widget's
        // centre, where mouseClick aims by default, could miss it.
        if (c.click)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        Click(dialog, c.button);
        EXPECT_EQ(options.values.DeletePermanently, c.written);
    }
}

// "Dates in logs" shows the stored order (anything unknown as Automatic); OK writes the choice.
TEST(frmOptionsTest, DatesInLogsShowsTheStoredOrderAndOnlyOKWritesIt)
{
    struct Case {
        qint16 stored;
        const char* shown;
        // The index to choose in the list, or -1 to leave the list as it opened.
        int picked;
        const char* button;
        qint16 written;
    };
    // 7 is no known order: the list opens on Automatic, and OK without a choice then writes 0, so
    // the unknown value does not survive.
    const Case cases[] = {
        {0, "Automatic", 1, "cmdOK", 1},      {1, "Day first", 2, "cmdOK", 2},
        {2, "Month first", 0, "cmdOK", 0},    {7, "Automatic", -1, "cmdOK", 0},
        {0, "Automatic", 2, "cmdCancel", 0},
    };
    for (const Case& c : cases) {
        OptionsDialog options;
        options.values.DatesInLogs = c.stored;
        frmOptions& dialog = options.open();
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        EXPECT_EQ(Find<QLabel>(dialog, "DateOrderLabel")->text(), QStringLiteral("Dates in logs"));
        auto* box = Find<QComboBox>(dialog, "DateOrder");
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Dates in logs"));
        EXPECT_TRUE(box->isVisible());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        // An item's position is the value that is stored for it, so "Day first" must stay at index
        // 1. Reordering the list would change the meaning of settings already saved.
        EXPECT_EQ(items, QStringList({"Automatic", "Day first", "Month first"}));
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown));
        if (c.picked >= 0)
            box->setCurrentIndex(c.picked);
        Click(dialog, c.button);
        EXPECT_EQ(options.values.DatesInLogs, c.written);
    }
}

TEST(frmOptionsTest, FollowTheLogFolderShowsTheStoredChoiceAndOnlyOKWritesIt)
{
    struct Case {
        qint16 stored;
        bool shown;
        const char* button;
        qint16 written;
    };
    // Each case toggles the box once. A stored 1 opens checked, the click clears it and OK writes
    // 0; with Cancel the same click leaves the stored 1 alone.
    const Case cases[] = {{1, true, "cmdOK", 0}, {0, false, "cmdOK", 1}, {1, true, "cmdCancel", 1}};
    for (const Case& c : cases) {
        OptionsDialog options;
        options.values.FollowLogFolder = c.stored;
        frmOptions& dialog = options.open();
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        auto* box = Find<QCheckBox>(dialog, "FollowLogFolder");
        EXPECT_EQ(box->text(), QStringLiteral("Follow the log folder"));
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Follow the log folder"));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->isChecked(), c.shown);
        box->click();
        Click(dialog, c.button);
        EXPECT_EQ(options.values.FollowLogFolder, c.written);
    }
}

TEST(frmOptionsTest, OKComparesTheTwoFoldersExactly)
{
    struct Case {
        QString logFolder;
        QString copyFolder;
        qint16 flag;
        bool refused;
    };
    // The folders are compared as plain text, so a difference in case or in the final separator is
    // enough to pass: "/gtr/" and "/gtr" are accepted. Two empty folders are equal and are
    // refused, even with the copy option off.
    const Case cases[] = {
        {QString(), QString(), 0, true},
        {QStringLiteral("/gtr/"), QStringLiteral("/gtr/"), 1, true},
        {QStringLiteral("/GTR/"), QStringLiteral("/gtr/"), 1, false},
        {QStringLiteral("/gtr/"), QStringLiteral("/gtr"), 1, false},
        {QStringLiteral("/gtr/"), QString(), 0, false},
    };
    for (const Case& c : cases) {
        OptionsDialog options;
        options.values = FolderSettings{c.flag, c.copyFolder, c.logFolder, QString()};
        // A copy, because the dialog writes into options.values itself.
        const FolderSettings before = options.values;
        frmOptions& dialog = options.open();
        // This field takes no part in the comparison of the folders, so what becomes of its text
        // tells whether OK wrote the settings or held everything back.
        SetText(dialog, "MotecPath", QStringLiteral("/changed"));
        const Warning warning = PressOK(dialog);
        SCOPED_TRACE(c.logFolder.toStdString() + " vs " + c.copyFolder.toStdString());
        EXPECT_EQ(warning.shown, c.refused);
        if (!c.refused) {
            EXPECT_EQ(options.values.Motecname, QStringLiteral("/changed"));
            continue;
        }
        EXPECT_EQ(warning.title, QStringLiteral("Warning"));
        EXPECT_EQ(warning.text, QStringLiteral("Gtr Datalog dir and Motec datalog dir could not be the same"));
        EXPECT_EQ(warning.buttons, QMessageBox::Ok);
        // After a refusal the dialog stays open with the typed text still in its field, so the
        // user can correct a folder and press OK again, and the settings are as they were before.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Text(dialog, "MotecPath"), QStringLiteral("/changed"));
        EXPECT_EQ(options.values.Motecname, before.Motecname);
        EXPECT_EQ(options.values.CopyLogFlag, before.CopyLogFlag);
    }
}

TEST(frmOptionsTest, BrowsedFoldersGetExactlyOneSeparator)
{
    const QString sep = QDir::separator();
    const QString nul(QChar(u'\0'));
    struct Case {
        QString answer;
        QString field;
    };
    // The second answer is padded with blanks and a NUL: the padding goes from both ends, and the
    // blank inside "my logs" stays. A root already ends in its separator and gets no second one.
    const Case cases[] = {
        {QStringLiteral("/data/logs"), QStringLiteral("/data/logs") + sep},
        {QStringLiteral("  /data/my logs") + nul + QStringLiteral("   "), QStringLiteral("/data/my logs") + sep},
        {QDir::toNativeSeparators(QStringLiteral("/")), QDir::toNativeSeparators(QStringLiteral("/"))},
    };
    for (const Case& c : cases) {
        OptionsDialog options;
        // With the flag at 0 the copy row is hidden, and its browse button with it.
        options.values.CopyLogFlag = 1;
        options.pickers.folderAnswer = c.answer;
        frmOptions& dialog = options.open();
        QSignalSpy browsed(&dialog, &frmOptions::logFolderBrowsed);

        Click(dialog, "Browsefile");
        Click(dialog, "BrowseCopyDirName");
        SCOPED_TRACE(c.answer.toStdString());
        EXPECT_EQ(Text(dialog, "filename"), c.field);
        EXPECT_EQ(Text(dialog, "CopyDirName"), c.field);
        // Two folders were browsed but one signal came: browsing for the copy folder does not send
        // it.
        EXPECT_EQ(browsed.count(), 1);
        ASSERT_EQ(options.pickers.folderRequests.size(), 2u);
        // Browsing fills only the field; the settings wait for OK.
        EXPECT_EQ(options.values.filename, Stored.filename);
    }
}

TEST(frmOptionsTest, FolderPickerIsAskedWithTheTitleTheCurrentFolderAndFlagOne)
{
    OptionsDialog options;
    frmOptions& dialog = options.open();
    Click(dialog, "Browsefile");
    Click(dialog, "Browsefile");  // the cancelled first browse left the field as it was

    // An ASSERT, because the lines below index into the vector and must not run if it is shorter.
    ASSERT_EQ(options.pickers.folderRequests.size(), 2u);
    EXPECT_EQ(options.pickers.folderRequests[0].owner, &dialog);
    EXPECT_EQ(options.pickers.folderRequests[0].title, QStringLiteral("Motek datalog dir"));
    EXPECT_EQ(options.pickers.folderRequests[0].initialFolder, Stored.filename);
    EXPECT_EQ(options.pickers.folderRequests[0].flags, 1);
    EXPECT_EQ(options.pickers.folderRequests[1].initialFolder, Stored.filename);
}

// A picker left by Cancel (or giving only blanks) changes nothing: the fields keep their texts and
// the main window's lists are not emptied.
TEST(frmOptionsTest, ACancelledPickerChangesNothing)
{
    // The first answer is null, the second becomes empty only after its NUL and blanks are
    // removed. The dialog has to clean the answer before testing whether it is empty.
    for (const QString& answer : {QString(), QString(QChar(u'\0')) + QStringLiteral("  ")}) {
        OptionsDialog options;
        options.values.CopyLogFlag = 1;
        options.pickers.folderAnswer = answer;
        options.pickers.fileAnswer = answer;
        frmOptions& dialog = options.open();
        QSignalSpy browsed(&dialog, &frmOptions::logFolderBrowsed);

        Click(dialog, "Browsefile");
        Click(dialog, "BrowseCopyDirName");
        Click(dialog, "BrowseMotec");

        EXPECT_EQ(Text(dialog, "filename"), Stored.filename);
        EXPECT_EQ(Text(dialog, "CopyDirName"), Stored.CopyDirName);
        EXPECT_EQ(Text(dialog, "MotecPath"), Stored.Motecname);
        EXPECT_EQ(browsed.count(), 0);
        // Both folder pickers were really asked, so the unchanged fields are due to the answers
        // and not to clicks that missed.
        EXPECT_EQ(options.pickers.folderRequests.size(), 2u);
    }
}

TEST(frmOptionsTest, BrowsedProgramIsTakenFromTheCleanedBufferWithNothingAppended)
{
    struct Case {
        QString answer;
        QString field;
    };
    // The answer is a full buffer: the path, a NUL and the padding behind it. The field must get
    // the path alone, without the separator that a browsed folder is given.
    const Case cases[] = {
        {lw::OpenFileBuffer(QString(), {QStringLiteral("/opt/motec/MintWin.exe")}),
         QDir::toNativeSeparators(QStringLiteral("/opt/motec/MintWin.exe"))},
    };
    for (const Case& c : cases) {
        OptionsDialog options;
        options.pickers.fileAnswer = c.answer;
        frmOptions& dialog = options.open();
        Click(dialog, "BrowseMotec");

        EXPECT_EQ(Text(dialog, "MotecPath"), c.field);
        // The clear has to come before the add, or filters left from an earlier browse would be
        // offered as well.
        EXPECT_EQ(options.pickers.filterCalls, (QStringList{"clear", "MintWin exe file|*.exe"}));
        ASSERT_EQ(options.pickers.fileRequests.size(), 1u);
        const FakePickers::FileRequest& request = options.pickers.fileRequests.front();
        EXPECT_EQ(request.owner, &dialog);
        EXPECT_TRUE(request.initialFileName.isEmpty());
        EXPECT_EQ(request.defaultExtension, QStringLiteral("*.exe"));
        EXPECT_EQ(request.title, QStringLiteral("exe file"));
        EXPECT_TRUE(request.singleSelection);
    }
}

TEST(frmOptionsTest, EveryWayOfCancellingWritesNothing)
{
    enum class Way { CancelButton, Escape, CloseBox };
    for (const Way way : {Way::CancelButton, Way::Escape, Way::CloseBox}) {
        OptionsDialog options;
        // OK would turn -1 into 1, so finding -1 afterwards shows that Cancel did not even tidy
        // the flag.
        options.values.CopyLogFlag = -1;
        frmOptions& dialog = options.open();
        SetText(dialog, "filename", QStringLiteral("/elsewhere/"));
        SetText(dialog, "CopyDirName", QStringLiteral("/copy/"));
        // Escape is sent to a text field, as it would be with the cursor there, and has to travel
        // up from it to the dialog.
        if (way == Way::CancelButton)
            Click(dialog, "cmdCancel");
        else if (way == Way::Escape)
            QTest::keyClick(Find<QLineEdit>(dialog, "filename"), Qt::Key_Escape);
        else
            dialog.close();

        SCOPED_TRACE(static_cast<int>(way));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(options.values.filename, Stored.filename);
        EXPECT_EQ(options.values.CopyDirName, Stored.CopyDirName);
        EXPECT_EQ(options.values.CopyLogFlag, -1);
    }
}

TEST(frmOptionsTest, EnterDoesNotPressOK)
{
    // The widget that has the focus when the keys arrive: two text fields and the OK button
    // itself.
    for (const char* focused : {"filename", "cmdOK", "MotecPath"}) {
        OptionsDialog options;
        frmOptions& dialog = options.open();
        SetText(dialog, "filename", QStringLiteral("/new/"));
        QWidget* target = Find<QWidget>(dialog, focused);
        target->setFocus();
        // Key_Return is the main key and Key_Enter the one on the keypad. QDialog treats the two
        // alike, so both are tried.
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);

        SCOPED_TRACE(focused);
        // Had either key pressed OK, the dialog would be closed and "/new/" written into the
        // settings.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(options.values.filename, Stored.filename);
    }
}

}  // namespace
