// Starting programs on Windows, with the stand-in program as the started one.
#include "platform/platform.h"
#include "scopedenvironment.h"
#include "standinreport.h"
#include "tempfolder.h"
#include "platform/windows/win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using lw::platform::Path;
using lw::test::ReadStandInReport;
using lw::test::StandInProgram;

class WindowsProcesses : public ::testing::Test {
protected:
    void TearDown() override { lw::platform::SetCurrentDirectory(savedDirectory_); }

    // Creates the parent folders as needed. copy_file throws if the target exists, so each name
    // can be used once per test.
    Path CopyOfStandIn(const Path& relative)
    {
        const Path copy = folder_.path() / relative;
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(StandInProgram(), copy);
        return copy;
    }

    const Path savedDirectory_ = lw::platform::CurrentDirectory();
    lw::test::TempFolder folder_;
    const Path report_ = folder_.path() / L"report.txt";
    lw::test::ScopedEnvironment reportVariable_{L"LAPWARDEN_STANDIN_REPORT", report_.native()};
};

// The id must still belong to an existing process, or opening it fails. An ASSERT leaves only this
// function, so the caller carries on after a failure.
void WaitForProcess(std::int64_t processId)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    ASSERT_NE(process, nullptr);
    // The stand-in ends by itself within seconds; one that does not fails the test.
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    CloseHandle(process);
}

// The stand-in writes its report a second after it starts: a launcher that returned early
// would find no report yet.
TEST_F(WindowsProcesses, RunAndWaitReturnsOnlyAfterTheProgramEnded)
{
    lw::platform::RunAndWait(StandInProgram());
    const auto report = ReadStandInReport(report_);
    ASSERT_TRUE(report);
    EXPECT_TRUE(std::filesystem::equivalent(report->module, StandInProgram()));
    // The report holds the show command as text: SW_SHOWMAXIMIZED is 3, so L"3" is expected.
    EXPECT_EQ(report->show, std::to_wstring(SW_SHOWMAXIMIZED));
}

TEST_F(WindowsProcesses, RunAndWaitCallsBackWhileTheProgramRuns)
{
    int calls = 0;
    lw::platform::RunAndWait(StandInProgram(), [&] {
        if (!std::filesystem::exists(report_))
            ++calls;
    });
    EXPECT_TRUE(ReadStandInReport(report_));
    EXPECT_GT(calls, 0);
}

TEST_F(WindowsProcesses, ProgramInheritsTheCurrentDirectory)
{
    const Path directory = folder_.path() / L"work dir";
    std::filesystem::create_directory(directory);
    // Has to come before the start, as a new process takes over the directory current at that
    // moment.
    ASSERT_TRUE(lw::platform::SetCurrentDirectory(directory));
    lw::platform::RunAndWait(StandInProgram());
    const auto report = ReadStandInReport(report_);
    ASSERT_TRUE(report);
    EXPECT_TRUE(std::filesystem::equivalent(report->directory, directory));
}

TEST_F(WindowsProcesses, ProgramThatCannotStartReturnsAtOnce)
{
    // The name ends in .exe but the contents are text, so the name alone cannot decide.
    std::ofstream(folder_.path() / L"text.exe") << "not a program";
    const struct {
        const char* what;
        Path program;
    } cases[] = {
        {"missing file", folder_.path() / L"missing.exe"},
        {"folder", folder_.path()},
        {"not a program", folder_.path() / L"text.exe"},
        {"empty path", Path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        lw::platform::RunAndWait(c.program, [&] { ++calls; });
        // Nothing runs, so there is nothing to wait for and no reason to call back.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(lw::platform::StartProcess(c.program), 0);
    }
}

// Windows would run dir\Program.exe for the unquoted command line dir\Program Files\Stand In.exe.
TEST_F(WindowsProcesses, PathWithSpacesRunsThatProgramNotItsPrefix)
{
    const Path wanted = CopyOfStandIn(L"Program Files\\Stand In.exe");
    // The decoy is a working copy and would write a report too; only the module path tells which
    // of the two ran.
    CopyOfStandIn(L"Program.exe");
    const struct {
        const char* launcher;
        std::function<void(const Path&)> run;
    } launchers[] = {
        {"RunAndWait", [](const Path& program) { lw::platform::RunAndWait(program); }},
        {"StartProcess", [](const Path& program) {
             // StartProcess does not wait, so this launcher waits itself to have the report
             // complete when the loop reads it.
             const auto processId = lw::platform::StartProcess(program);
             ASSERT_GT(processId, 0);
             WaitForProcess(processId);
         }},
    };
    for (const auto& launcher : launchers) {
        SCOPED_TRACE(launcher.launcher);
        // Keeps the second launcher from passing on the report of the first.
        std::filesystem::remove(report_);
        launcher.run(wanted);
        const auto report = ReadStandInReport(report_);
        ASSERT_TRUE(report);
        EXPECT_TRUE(std::filesystem::equivalent(report->module, wanted));
    }
}

// Without a display Wine creates no windows, so there is no window to send keys to.
bool WindowsCanBeCreated()
{
    // STATIC is a class Windows registers itself, and without WS_VISIBLE the probe never appears
    // on screen.
    HWND window = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return false;
    DestroyWindow(window);
    return true;
}

// A busy program takes its window to the front late: the keys wait for it.
TEST_F(WindowsProcesses, AltFThenEnterInvokesTheFirstFileCommand)
{
    if (!WindowsCanBeCreated())
        GTEST_SKIP() << "no window can be created here (Wine without a display)";
    lw::test::ScopedEnvironment windowMode(L"LAPWARDEN_STANDIN_WINDOW", L"1");
    const struct {
        const char* program;
        const wchar_t* busy;
    } cases[] = {
        {"answering at once", L"0"},
        {"busy most of the time", L"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::filesystem::remove(report_);
        // Set before the start, because the program gets its environment when it is created. It
        // goes again at the end of each round.
        lw::test::ScopedEnvironment busyMode(L"LAPWARDEN_STANDIN_BUSY", c.busy);
        const auto processId = lw::platform::StartProcess(StandInProgram());
        ASSERT_GT(processId, 0);
        EXPECT_TRUE(lw::platform::SendAltFEnter(processId));
        // A window that gets no keys closes itself after 20 seconds, within the 30 allowed here,
        // and then the report is missing.
        WaitForProcess(processId);
        const auto report = ReadStandInReport(report_);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->command, L"open");
        EXPECT_EQ(report->show, std::to_wstring(SW_SHOWMAXIMIZED));
    }
}

// The keys go to the focused window, so a program without a window of its own gets none.
TEST_F(WindowsProcesses, ProgramWithoutAWindowGetsNoKeys)
{
    const auto processId = lw::platform::StartProcess(StandInProgram());
    ASSERT_GT(processId, 0);
    int calls = 0;
    EXPECT_FALSE(lw::platform::SendAltFEnter(processId, [&calls] { ++calls; }));
    EXPECT_GT(calls, 0) << "the caller keeps painting while the window is awaited";
}

}  // namespace
