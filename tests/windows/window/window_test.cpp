// The window on Windows, under Wine: the settings in the registry, native paths, a log folder on
// a drive of its own, file names outside the ANSI code page, deletes to the Recycle Bin and the
// Interpreter at a path with spaces. These tests rewrite the registry key of the user they run as,
// so they refuse to run anywhere but under Wine, in the prefix the build made for them.
#include "../fileattributes.h"
#include "../standinreport.h"
#include "../underwine.h"
#include "mainwindow/test_form1_fixture.h"

#include "loglist/logentry.h"
#include "operations/hiddenjournal.h"
#include "platform/platform.h"
#include "settings/settingsstore.h"

#include <QAbstractItemModel>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lw::FileColumn;
using lw::test::Child;
using lw::test::Form1Test;
using lw::test::MessageBoxAnswerer;
using lw::test::TempFolder;
using lw::test::UnderWine;

const wchar_t* const RegistryKey = L"HKEY_CURRENT_USER\\Software\\Lapwarden\\Lapwarden";

QSettings Registry()
{
    return QSettings(QString::fromWCharArray(RegistryKey), QSettings::NativeFormat);
}

class WindowsWindowTest : public Form1Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UnderWine()) << "these tests rewrite the user's own registry key; they run under Wine only";
        Form1Test::SetUp();
    }

    static void SetCheck(lw::Form1& window, int row)
    {
        QAbstractItemModel* model = List(window)->model();
        model->setData(model->index(row, FileColumn), Qt::Checked, Qt::CheckStateRole);
    }

    void WriteLogs(std::initializer_list<const wchar_t*> names)
    {
        int day = 1;
        for (const wchar_t* name : names) {
            lw::sample::SampleLog log;
            log.date = "0" + std::to_string(day++) + "/03/2025";
            lw::sample::WriteLog(logs.path() / name, log);
        }
    }
};

// The store is HKEY_CURRENT_USER\Software\Lapwarden\Lapwarden\Settings; paths keep their drive
// letters, UNC names and backslashes as typed, and a key written by hand in another case is the
// same key, as the registry itself holds it.
TEST_F(WindowsWindowTest, SettingsLiveInTheRegistryWithTheirNativePaths)
{
    struct Case {
        QString folder;
        QString interpreter;
    };
    const Case cases[] = {
        {QStringLiteral("D:\\GTR\\UserData\\Log\\"), QStringLiteral("C:\\Program Files (x86)\\MoTeC\\MintWin.exe")},
        {QStringLiteral("\\\\racing-pc\\logs\\GTR\\"), QStringLiteral("\\\\racing-pc\\tools\\MoTeC\\MintWin.exe")},
        {QStringLiteral("E:\\Ränge\\Łódź 日本\\"), QStringLiteral("E:\\MoTeC Interpreter\\MintWin.exe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        lw::test::ClearStore();
        {
            lw::SettingsStore store;
            lw::FolderSettings folders;
            folders.filename = c.folder;
            folders.Motecname = c.interpreter;
            folders.CopyLogFlag = 1;
            folders.CopyDirName = c.folder + QStringLiteral("copies\\");
            lw::SaveAppSettings(store, lw::LayoutSettings{}, folders, true);
        }
        QSettings registry = Registry();
        registry.beginGroup(QStringLiteral("Settings"));
        EXPECT_EQ(registry.value(QStringLiteral("FileName")).toString(), c.folder);
        EXPECT_EQ(registry.value(QStringLiteral("motecpath")).toString(), c.interpreter);
        EXPECT_EQ(registry.value(QStringLiteral("CopyLogDir")).toString(), c.folder + QStringLiteral("copies\\"));

        registry.setValue(QStringLiteral("filename"), c.folder + QStringLiteral("2025\\"));
        registry.sync();
        const lw::AppSettings read = lw::LoadAppSettings(lw::SettingsStore());
        EXPECT_EQ(read.folders.filename, c.folder + QStringLiteral("2025\\"));
        EXPECT_EQ(read.folders.Motecname, c.interpreter);
        EXPECT_EQ(read.folders.CopyLogFlag, 1);
        EXPECT_EQ(registry.childKeys().filter(QStringLiteral("filename"), Qt::CaseInsensitive).size(), 1);
    }
}

// A number written into the registry as a DWORD, as a hand with regedit would, reads as the same
// number.
TEST_F(WindowsWindowTest, NumbersStoredAsDwordsAreRead)
{
    {
        QSettings registry = Registry();
        registry.setValue(QStringLiteral("Settings/CopyLogFile"), 1);
        registry.setValue(QStringLiteral("Settings/DeletePermanently"), 1);
        registry.setValue(QStringLiteral("Settings/FirstRun"), 1);
        registry.setValue(QStringLiteral("Settings/Version"), 8);
        registry.setValue(QStringLiteral("Settings/MainMaximized"), 1);
        registry.sync();
    }
    const lw::AppSettings read = lw::LoadAppSettings(lw::SettingsStore());
    EXPECT_EQ(read.folders.CopyLogFlag, 1);
    EXPECT_EQ(read.folders.DeletePermanently, 1);
    ASSERT_TRUE(read.layout.has_value());
    EXPECT_TRUE(read.layout->MainMaximized);
}

// The window closes into the registry: its folders, its size and the widths of its columns are
// there afterwards (the smoke test on Linux counts every key of the store).
TEST_F(WindowsWindowTest, CloseStoresTheSettingsInTheRegistry)
{
    {
        auto window = OpenWindow();
        window->show();
        window->close();
    }
    QSettings registry = Registry();
    registry.beginGroup(QStringLiteral("Settings"));
    const QStringList stored = registry.childKeys();
    for (const char* key : {"FileName", "MotecPath", "DeletePermanently", "MainWidth", "MainHeight", "lw1c1",
                            "lw4c1", "picSplitter", "MainMaximized"})
        EXPECT_TRUE(stored.contains(QLatin1String(key))) << key << ": " << stored.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(registry.value(QStringLiteral("FileName")).toString(),
              QString::fromStdWString(logs.withSeparator().wstring()));
}

// Names outside the ANSI code page (Polish, Japanese, Cyrillic, Greek) are listed, shown and
// renamed as they are.
TEST_F(WindowsWindowTest, NamesOutsideTheAnsiCodePageAreListedAndRenamed)
{
    WriteLogs({L"Łódź sprint.ld", L"鈴鹿 race.ld", L"Москва.ld", L"plain.ld"});
    auto window = OpenWindow();
    Load(*window);
    QStringList names = Column(*window, FileColumn);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("plain.ld"), QStringLiteral("Łódź sprint.ld"),
                                  QStringLiteral("Москва.ld"), QStringLiteral("鈴鹿 race.ld")}));

    const struct {
        const wchar_t* from;
        const wchar_t* to;
    } renames[] = {{L"鈴鹿 race.ld", L"Ῥόδος 日本.ld"}, {L"Москва.ld", L"東京 Тверь.ld"}};
    for (const auto& rename : renames) {
        const QString from = QString::fromWCharArray(rename.from);
        const QString to = QString::fromWCharArray(rename.to);
        SCOPED_TRACE(to.toStdString());
        const int row = int(Column(*window, FileColumn).indexOf(from));
        ASSERT_GE(row, 0);
        QAbstractItemModel* model = List(*window)->model();
        ASSERT_TRUE(model->setData(model->index(row, FileColumn), to, Qt::EditRole));
        EXPECT_TRUE(fs::exists(logs.path() / rename.to));
        EXPECT_FALSE(fs::exists(logs.path() / rename.from));
        EXPECT_TRUE(Column(*window, FileColumn).contains(to));
    }
}

// A delete goes to the Recycle Bin through the shell's file operation. Wine's Recycle Bin is the
// freedesktop trash of the Linux side (run-window-tests.sh gives the run one of its own, which
// LAPWARDEN_TEST_TRASH names): the checked logs leave the folder and the list and arrive there,
// the others stay. With "Delete permanently" a log goes for good, into no trash.
TEST_F(WindowsWindowTest, DeleteSendsTheCheckedLogsToTheRecycleBinOrForGoodWhenAsked)
{
    const QString trashSetting = qEnvironmentVariable("LAPWARDEN_TEST_TRASH");
    ASSERT_FALSE(trashSetting.isEmpty()) << "LAPWARDEN_TEST_TRASH names no trash for Wine's Recycle Bin";
    const fs::path trash = trashSetting.toStdWString();
    WriteLogs({L"a.ld", L"b ü.ld", L"c.ld", L"d.ld"});
    auto window = OpenWindow();
    Load(*window);
    for (const QString& name : {QStringLiteral("a.ld"), QStringLiteral("b ü.ld")})
        SetCheck(*window, int(Column(*window, FileColumn).indexOf(name)));
    {
        MessageBoxAnswerer answerer({QMessageBox::Yes, QMessageBox::Ok});
        Child<QPushButton>(*window, "delete")->click();
        EXPECT_EQ(answerer.seen().size(), 1u) << answerer.seen().back().text.toStdString();
    }
    EXPECT_FALSE(fs::exists(logs.path() / L"a.ld"));
    EXPECT_FALSE(fs::exists(logs.path() / L"b ü.ld"));
    EXPECT_TRUE(fs::exists(trash / L"files" / L"a.ld"));
    EXPECT_TRUE(fs::exists(trash / L"files" / L"b ü.ld"));
    QStringList left = Column(*window, FileColumn);
    left.sort();
    EXPECT_EQ(left, QStringList({QStringLiteral("c.ld"), QStringLiteral("d.ld")}));

    window->folders.DeletePermanently = 1;
    SetCheck(*window, int(Column(*window, FileColumn).indexOf(QStringLiteral("c.ld"))));
    {
        MessageBoxAnswerer answerer({QMessageBox::Yes, QMessageBox::Ok});
        Child<QPushButton>(*window, "delete")->click();
        EXPECT_EQ(answerer.seen().size(), 1u) << answerer.seen().back().text.toStdString();
    }
    EXPECT_FALSE(fs::exists(logs.path() / L"c.ld"));
    EXPECT_FALSE(fs::exists(trash / L"files" / L"c.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / L"d.ld"));
    EXPECT_EQ(Column(*window, FileColumn), QStringList({QStringLiteral("d.ld")}));
}

// A log folder that the settings name by another drive's letter or by a share's UNC path
// (run-window-tests.sh maps both into the prefix), with names in Cyrillic and CJK beside a plain
// one: the window opens with the folder the registry holds, lists every log by its own name, and
// the Interpreter at a path with spaces sees only the checked logs while it runs; every log is
// normal afterwards.
TEST_F(WindowsWindowTest, InterpreterAtAPathWithSpacesSeesOnlyTheCheckedLogsOfAnotherDriveOrShare)
{
    TempFolder programs;
    const fs::path interpreter = programs.path() / L"Program Files (x86)" / L"MoTeC Interpreter" / L"MintWin.exe";
    fs::create_directories(interpreter.parent_path());
    fs::copy_file(lw::test::StandInProgram(), interpreter);
    const fs::path report = programs.path() / L"report.txt";
    const std::vector<std::wstring> names{L"первый круг.ld", L"第二 セッション.ld", L"third.ld", L"четвёртый 四.ld"};
    const std::vector<std::wstring> checked{L"первый круг.ld", L"четвёртый 四.ld"};

    for (const char* root : {"LAPWARDEN_TEST_DRIVE", "LAPWARDEN_TEST_SHARE"}) {
        SCOPED_TRACE(root);
        const QString rootPath = qEnvironmentVariable(root);
        ASSERT_FALSE(rootPath.isEmpty()) << root << " names no place for the test's logs";
        // A name no other test takes, on the drive or share every test of the prefix shares.
        const fs::path folder = fs::path(rootPath.toStdWString() + L"\\") / (logs.path().filename().wstring() + L" " +
                                                                              QString::fromLatin1(root).toStdWString());
        ASSERT_TRUE(fs::create_directories(folder));
        struct Remove {
            fs::path folder;
            ~Remove() { fs::remove_all(folder); }
        } remove{folder};
        int day = 1;
        for (const std::wstring& name : names) {
            lw::sample::SampleLog log;
            log.date = "0" + std::to_string(day++) + "/03/2025";
            lw::sample::WriteLog(folder / name, log);
        }
        const QString storedFolder = QString::fromStdWString(folder.wstring() + L"\\");
        {
            QSettings registry = Registry();
            registry.setValue(QStringLiteral("Settings/FileName"), storedFolder);
            registry.setValue(QStringLiteral("Settings/MotecPath"), QString::fromStdWString(interpreter.wstring()));
            registry.sync();
        }
        fs::remove(report);
        SetEnvironmentVariableW(L"LAPWARDEN_STANDIN_REPORT", report.wstring().c_str());
        SetEnvironmentVariableW(L"LAPWARDEN_STANDIN_LOGS", folder.wstring().c_str());

        auto window = std::make_unique<lw::Form1>();
        EXPECT_EQ(window->folders.filename, storedFolder);
        Load(*window);
        const QStringList listed = Column(*window, FileColumn);
        QStringList expected;
        for (const std::wstring& name : names)
            expected.append(QString::fromStdWString(name));
        QStringList sorted = listed;
        sorted.sort();
        expected.sort();
        ASSERT_EQ(sorted, expected);
        for (const std::wstring& name : checked)
            SetCheck(*window, int(listed.indexOf(QString::fromStdWString(name))));

        Child<QPushButton>(*window, "motec")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return lw::test::ReadStandInReport(report).has_value(); }, 30000));
        const auto seen = lw::test::ReadStandInReport(report);
        SetEnvironmentVariableW(L"LAPWARDEN_STANDIN_REPORT", nullptr);
        SetEnvironmentVariableW(L"LAPWARDEN_STANDIN_LOGS", nullptr);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(fs::path(seen->module), interpreter);
        std::vector<std::wstring> visible = seen->visibleLogs;
        std::sort(visible.begin(), visible.end());
        std::vector<std::wstring> expectedVisible = checked;
        std::sort(expectedVisible.begin(), expectedVisible.end());
        EXPECT_EQ(visible, expectedVisible);

        // The window makes every log normal again once the Interpreter has ended.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const std::wstring& name : names)
                    if (lw::test::DosAttributes(folder / name) != 0)
                        return false;
                return true;
            },
            30000));
        window.reset();
    }
}

// A window that ended while the Interpreter ran leaves its journal; the next start gives back
// the logs it names, also on a share reached by its UNC name.
TEST_F(WindowsWindowTest, AJournalOfLogsOnAShareBringsThemBack)
{
    const QString share = qEnvironmentVariable("LAPWARDEN_TEST_SHARE");
    ASSERT_FALSE(share.isEmpty()) << "LAPWARDEN_TEST_SHARE names no share for the test's logs";
    const fs::path folder = fs::path(share.toStdWString() + L"\\") / (logs.path().filename().wstring() + L" journal");
    ASSERT_TRUE(fs::create_directories(folder));
    struct Remove {
        fs::path folder;
        ~Remove() { fs::remove_all(folder); }
    } remove{folder};
    for (const wchar_t* name : {L"hidden.ld", L"скрытый 隠し.ld", L"left hidden.ld"}) {
        std::ofstream(folder / name) << "log";
        ASSERT_TRUE(lw::platform::SetHidden(folder / name));
    }
    TempFolder journals;
    const fs::path journal = journals.path() / L"hidden-logs.journal";
    ASSERT_TRUE(lw::operations::WriteHiddenJournal(journal, {folder, {L"hidden.ld", L"скрытый 隠し.ld"}}));

    EXPECT_TRUE(lw::operations::ReplayHiddenJournal(journal));
    EXPECT_EQ(lw::test::DosAttributes(folder / L"hidden.ld"), 0u);
    EXPECT_EQ(lw::test::DosAttributes(folder / L"скрытый 隠し.ld"), 0u);
    EXPECT_EQ(lw::test::DosAttributes(folder / L"left hidden.ld"), DWORD(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(fs::exists(journal));
}

}  // namespace
