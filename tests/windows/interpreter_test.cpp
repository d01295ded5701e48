// Opening logs in the Interpreter on Windows: the stand-in plays the Interpreter and reports
// which logs it could see while it ran.
#include "operations/absolutepath.h"
#include "fileattributes.h"
#include "operations/interpreter.h"
#include "platform/platform.h"
#include "scopedenvironment.h"
#include "standinreport.h"
#include "tempfolder.h"
#include "platform/windows/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

using lw::platform::Path;
using lw::test::ReadStandInReport;
using lw::test::StandInProgram;

std::vector<std::wstring> Sorted(std::vector<std::wstring> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class WindowsInterpreter : public ::testing::Test {
protected:
    // The test runs in the temporary folder on C: while the stand-in lies in the build on Z:,
    // so both the directory and the drive have to come back.
    void SetUp() override
    {
        std::filesystem::create_directory(logs_);
        ASSERT_TRUE(lw::platform::SetCurrentDirectory(folder_.path()));
    }
    // Leaves the temporary folder before folder_ removes it, because Windows keeps a folder that
    // is a process's current directory.
    void TearDown() override
    {
        lw::platform::SetCurrentDirectory(savedDirectory_);
        lw::platform::SetCurrentDrive(savedDrive_);
    }

    void WriteLog(const std::wstring& name) { std::ofstream(logs_ / name, std::ios::binary) << "log"; }

    DWORD LogAttributes(const std::wstring& name) const
    {
        return lw::test::DosAttributes(logs_ / name);
    }

    Path LogFolderText() const { return Path(logs_.native() + L"\\"); }

    const Path savedDirectory_ = lw::platform::CurrentDirectory();
    const wchar_t savedDrive_ = lw::platform::CurrentDrive();
    // The order of the members matters: the paths below are built from this folder and the
    // environment variables from those paths. Destruction runs backwards, so the variables are
    // gone before the folder is.
    lw::test::TempFolder folder_;
    const Path logs_ = folder_.path() / L"Logged Data";
    // The report and the journal lie beside the log folder, not in it, so the folder holds only
    // what a test puts there.
    const Path report_ = folder_.path() / L"report.txt";
    const Path journal_ = folder_.path() / L"hidden-logs.journal";
    lw::test::ScopedEnvironment reportVariable_{L"LAPWARDEN_STANDIN_REPORT", report_.native()};
    lw::test::ScopedEnvironment logsVariable_{L"LAPWARDEN_STANDIN_LOGS", logs_.native()};
};

TEST_F(WindowsInterpreter, OnlyTheChosenLogsAreVisibleWhileItRuns)
{
    // The files are what lies in the folder, the chosen logs what the caller asks for. With
    // Race.ld on disk and race.ld chosen, nothing matches and both files are hidden. With gone.ld
    // chosen but missing, kept.ld alone shows, and new.ld is hidden because nobody chose it.
    const struct {
        const char* what;
        std::vector<std::wstring> files;
        std::vector<Path> chosen;
        std::vector<std::wstring> visible;
    } cases[] = {
        {"two of three", {L"a.ld", L"b.ld", L"c.ld"}, {L"a.ld", L"c.ld"}, {L"a.ld", L"c.ld"}},
        {"names are compared exactly", {L"Race.ld", L"other.ld"}, {L"race.ld"}, {}},
        {"a vanished chosen log", {L"kept.ld", L"new.ld"}, {L"gone.ld", L"kept.ld"}, {L"kept.ld"}},
        {"outside the code page", {L"\u65e5\u672c.ld", L"x.ld"}, {L"\u65e5\u672c.ld"}, {L"\u65e5\u672c.ld"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(logs_);
        std::filesystem::create_directory(logs_);
        std::filesystem::remove(report_);
        for (const auto& name : c.files)
            WriteLog(name);
        lw::operations::OpenInInterpreter(StandInProgram(), LogFolderText(), c.chosen, journal_);

        const auto report = ReadStandInReport(report_);
        ASSERT_TRUE(report);
        EXPECT_EQ(Sorted(report->visibleLogs), Sorted(c.visible));
        // Once the call is back, chosen and unchosen logs alike must be normal again.
        for (const auto& name : c.files)
            EXPECT_EQ(LogAttributes(name), 0u);
    }
}

TEST_F(WindowsInterpreter, RunsInItsFolderAndRestoresTheLocation)
{
    WriteLog(L"a.ld");
    lw::operations::OpenInInterpreter(StandInProgram(), LogFolderText(), {L"a.ld"}, journal_);

    const auto report = ReadStandInReport(report_);
    ASSERT_TRUE(report);
    EXPECT_TRUE(std::filesystem::equivalent(report->directory, StandInProgram().parent_path()));
    EXPECT_TRUE(std::filesystem::equivalent(lw::platform::CurrentDirectory(), folder_.path()));
    EXPECT_EQ(lw::platform::CurrentDrive(), towupper(folder_.path().native()[0]));
}

TEST_F(WindowsInterpreter, LogsThatWereReadOnlyOrHiddenEndNormal)
{
    WriteLog(L"locked.ld");
    WriteLog(L"hidden.ld");
    ASSERT_TRUE(SetFileAttributesW((logs_ / L"locked.ld").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesW((logs_ / L"hidden.ld").c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The chosen log starts hidden and has to be shown; the read-only one is not chosen and has to
    // be hidden. Both end normal, so the earlier attributes are not what is put back.
    lw::operations::OpenInInterpreter(StandInProgram(), LogFolderText(), {L"hidden.ld"}, journal_);

    const auto report = ReadStandInReport(report_);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->visibleLogs, std::vector<std::wstring>{L"hidden.ld"});
    EXPECT_EQ(LogAttributes(L"locked.ld"), 0u);
    EXPECT_EQ(LogAttributes(L"hidden.ld"), 0u);
}

// Found before any log is touched: a log hidden before stays hidden.
TEST_F(WindowsInterpreter, AnInterpreterThatCannotStartTouchesNoLogAndSaysWhy)
{
    const Path motec = folder_.path() / L"MoTeC";
    std::filesystem::create_directory(motec);
    std::ofstream(motec / L"notes.txt") << "not a program";
    const struct {
        Path program;
        lw::platform::StartProblem problem;
    } cases[] = {
        {motec / L"MintWin.exe", lw::platform::StartProblem::Missing},
        {motec, lw::platform::StartProblem::NotAFile},
        {motec / L"notes.txt", lw::platform::StartProblem::NotAProgram},
    };
    WriteLog(L"a.ld");
    WriteLog(L"b.ld");
    // This log is the witness: a run that got as far as the logs would leave it normal, as the
    // test above shows.
    ASSERT_TRUE(SetFileAttributesW((logs_ / L"b.ld").c_str(), FILE_ATTRIBUTE_HIDDEN));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.string());
        EXPECT_EQ(lw::operations::OpenInInterpreter(c.program, LogFolderText(), {L"a.ld"}, journal_), c.problem);
        // Starting without any logs must name the same problem.
        EXPECT_EQ(lw::operations::StartInterpreter(c.program), c.problem);
        EXPECT_EQ(LogAttributes(L"a.ld"), 0u);
        EXPECT_EQ(LogAttributes(L"b.ld"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
        EXPECT_TRUE(std::filesystem::equivalent(lw::platform::CurrentDirectory(), folder_.path()));
    }
    EXPECT_FALSE(ReadStandInReport(report_));
}

// A log named after a device: Wine reports the hidden attribute set while nothing changed, and
// the Interpreter would offer it. The caller hears of it before the start.
TEST_F(WindowsInterpreter, ALogThatCannotBeHiddenIsCountedBeforeTheStart)
{
    WriteLog(L"a.ld");
    WriteLog(L"b.ld");
    // Through the \\?\ prefix the name is taken as it is, not as the device.
    const HANDLE created = CreateFileW((L"\\\\?\\" + (logs_ / L"nul.ld").native()).c_str(), GENERIC_WRITE, 0,
                                       nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    // Keeps each call's count, so the comparison below checks the number of calls as well as the
    // value.
    std::vector<std::size_t> reports;

    lw::operations::OpenInInterpreter(StandInProgram(), LogFolderText(), {L"a.ld"}, journal_, {},
                                      [&reports](std::size_t count) { reports.push_back(count); });

    // Of the two logs not chosen, b.ld can be hidden and nul.ld cannot, which makes one call with
    // the count 1.
    EXPECT_EQ(reports, std::vector<std::size_t>{1});
    const auto report = ReadStandInReport(report_);
    ASSERT_TRUE(report);
    EXPECT_EQ(Sorted(report->visibleLogs), Sorted({L"a.ld", L"nul.ld"}));
    // Needs the prefix again, since the plain path can mean the device instead of this file.
    DeleteFileW((L"\\\\?\\" + (logs_ / L"nul.ld").native()).c_str());
}

// A rooted path without a drive takes the current drive; a relative one the current directory;
// a share's UNC name and a device path stay as they are.
TEST_F(WindowsInterpreter, PathsAreMadeAbsoluteWithTheCurrentDrive)
{
    const std::wstring drive = folder_.path().native().substr(0, 2);
    const struct {
        std::wstring path;
        std::wstring absolute;
    } cases[] = {
        {L"\\GTR\\Logged Data\\", drive + L"\\GTR\\Logged Data\\"},
        {L"Logged Data\\", folder_.path().native() + L"\\Logged Data\\"},
        {L"Z:\\MoTeC\\MintWin.exe", L"Z:\\MoTeC\\MintWin.exe"},
        {L"\\\\racing-pc\\logs\\GTR\\", L"\\\\racing-pc\\logs\\GTR\\"},
        {L"//racing-pc/tools/MoTeC/MintWin.exe", L"//racing-pc/tools/MoTeC/MintWin.exe"},
        {L"\\\\?\\C:\\GTR\\Log\\", L"\\\\?\\C:\\GTR\\Log\\"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        // Compares the text itself, so the kind of slash and a trailing separator must survive.
        EXPECT_EQ(lw::operations::AbsolutePath(c.path).native(), c.absolute);
        // An empty path stays empty and is left out; each other result must count as absolute.
        EXPECT_TRUE(c.path.empty() || lw::operations::IsAbsolutePath(c.absolute)) << c.path;
    }
}

}  // namespace
