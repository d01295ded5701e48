#include "actedfilesystem.h"
#include "fileprobe.h"
#include "operations/interpreter.h"
#include "platform/platform.h"
#include "hidingcheck.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace lw::operations {
namespace {

using Names = std::set<std::string>;

// What the stand-in Interpreter wrote about one run.
struct Report {
    std::string program;
    std::vector<std::string> arguments;
    Path workingDirectory;
    // Names from the "visible" lines; a set, so the order in which the folder was listed does not
    // matter.
    Names visible;
    bool ended = false;
};

class OpeningInTheInterpreter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::SupportsUserAttributes(root.path()))
            LW_CANNOT_TEST_HIDING("the temporary folder's file system refuses user extended attributes");
        std::filesystem::create_directories(logs);
        std::filesystem::create_directories(elsewhere);
        interpreter = InstallStandIn(root.path() / "MoTeC" / "MintWin.exe");
        setenv("LW_STANDIN_REPORT", reportPath.c_str(), 1);
        setenv("LW_STANDIN_LOGS", logs.c_str(), 1);
        unsetenv("LW_STANDIN_SLEEP_MS");
        // The plain start must not look for a window on the user's desktop.
        unsetenv("DISPLAY");
        // Neither the log folder nor the program's folder, so a launch that fails to restore the
        // current directory shows up.
        ASSERT_TRUE(platform::SetCurrentDirectory(elsewhere));
    }

    void TearDown() override { platform::SetCurrentDirectory(root.path().parent_path()); }

    // copy_file throws when the target exists, so each path can be installed only once per test.
    static Path InstallStandIn(const Path& where)
    {
        std::filesystem::create_directories(where.parent_path());
        std::filesystem::copy_file(LW_STANDIN_INTERPRETER, where);
        return where;
    }

    void WriteLogs(const Names& names) const
    {
        for (const auto& name : names)
            test::WriteFile(logs / name);
    }

    // The report file's existence is the proof of a run, so a test that launches more than once
    // must delete the old report first.
    bool Ran() const { return std::filesystem::exists(reportPath); }

    // Splits each line at its first space only, so a path such as "/tmp/Program Files/MintWin"
    // stays whole as the value. A line without a space, such as "end", becomes the key in full
    // because find returns npos. A missing file gives an empty Report rather than an error, which
    // lets callers poll.
    Report ReadReport() const
    {
        Report report;
        std::ifstream file(reportPath);
        for (std::string line; std::getline(file, line);) {
            const auto space = line.find(' ');
            const auto key = line.substr(0, space);
            const auto value = line.substr(space + 1);
            if (key == "program")
                report.program = value;
            else if (key == "argument")
                report.arguments.push_back(value);
            else if (key == "cwd")
                report.workingDirectory = value;
            else if (key == "visible")
                report.visible.insert(value);
            else if (key == "end")
                report.ended = true;
        }
        return report;
    }

    // Normal means that the file has no DOS attribute text at all and that its owner may write it.
    void ExpectEveryLogNormal() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(logs)) {
            SCOPED_TRACE(entry.path().native());
            EXPECT_EQ(test::DosAttributeText(entry.path()), std::nullopt);
            EXPECT_TRUE(test::OwnerMayWrite(entry.path()));
        }
    }

    // Declared first because the paths below are initialized from it, and members are initialized
    // in order of declaration.
    test::TempFolder root;
    const Path logs = root.path() / "logs";
    // The log folder with a trailing separator, the form most launches here pass.
    const Path folderText = Path(logs.native() + "/");
    const Path elsewhere = root.path() / "elsewhere";
    const Path reportPath = root.path() / "report.txt";
    const Path journal = root.path() / "hidden-logs.journal";
    Path interpreter;
};

struct ChoiceCase {
    const char* what;
    Names files;
    std::vector<Path> chosen;
    // Empty when every file is expected to be hidden.
    Names visibleWhileRunning;
};

TEST_F(OpeningInTheInterpreter, OnlyTheChosenLogsAreVisibleWhileItRunsAndAllAreNormalAfter)
{
    // In the case-sensitive row "race.ld" does not match "Race.ld", so both files are hidden and
    // nothing is visible. In the vanished row Gone.ld is chosen but absent, which is no error, and
    // Late.ld is present but not chosen, so only A.ld remains.
    const ChoiceCase cases[] = {
        {"two of three chosen", {"A.ld", "B.ld", "C.ld"}, {"A.ld", "B.ld"}, {"A.ld", "B.ld"}},
        {"one chosen by double click", {"A.ld", "B.ld", "C.ld"}, {"B.ld"}, {"B.ld"}},
        {"names compare with their case", {"Race.ld", "Other.ld"}, {"race.ld"}, {}},
        {"a chosen log has vanished", {"A.ld", "Late.ld"}, {"A.ld", "Gone.ld"}, {"A.ld"}},
        {"a sidecar goes with its log", {"A.ld", "A.ldx", "B.ld", "B.ldx"}, {"A.ld"}, {"A.ld", "A.ldx"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        std::filesystem::remove_all(logs);
        std::filesystem::create_directories(logs);
        // Without this a round whose program never started would pass on the previous round's
        // report.
        std::filesystem::remove(reportPath);
        WriteLogs(testCase.files);
        int unhiddenReports = 0;

        EXPECT_EQ(OpenInInterpreter(interpreter, folderText, testCase.chosen, journal, {},
                                    [&unhiddenReports](std::size_t) { ++unhiddenReports; }),
                  StartProblem::None);

        EXPECT_EQ(ReadReport().visible, testCase.visibleWhileRunning);
        // The callback is for logs that could not be hidden; when all could be, it is not called,
        // not even with zero.
        EXPECT_EQ(unhiddenReports, 0);
        ExpectEveryLogNormal();
    }
}

// The state before the launch is not restored: a log the user had hidden or locked also comes out
// visible and writable.
TEST_F(OpeningInTheInterpreter, LogsThatWereHiddenOrReadOnlyBeforeEndNormal)
{
    WriteLogs({"Chosen.ld", "HiddenBefore.ld", "LockedBefore.ld"});
    test::SetDosAttributeText(logs / "Chosen.ld", "0x2");
    test::MakeReadOnly(logs / "Chosen.ld");
    // A text other than the plain "0x2", so clearing must not depend on one exact value.
    test::SetDosAttributeText(logs / "HiddenBefore.ld", "0x22");
    test::MakeReadOnly(logs / "LockedBefore.ld");

    OpenInInterpreter(interpreter, folderText, {"Chosen.ld"}, journal);

    EXPECT_EQ(ReadReport().visible, Names{"Chosen.ld"});
    ExpectEveryLogNormal();
}

TEST_F(OpeningInTheInterpreter, ItRunsInItsOwnFolderAndTheCurrentDirectoryIsRestored)
{
    WriteLogs({"A.ld"});

    OpenInInterpreter(interpreter, folderText, {"A.ld"}, journal);

    EXPECT_EQ(ReadReport().workingDirectory, interpreter.parent_path());
    EXPECT_EQ(platform::CurrentDirectory(), elsewhere);
}

TEST_F(OpeningInTheInterpreter, APathWithSpacesRunsThatProgramAndNotAnUnquotedPrefix)
{
    const auto spaced = InstallStandIn(root.path() / "Program Files" / "MintWin");
    // With an unquoted command line, "Program Files/MintWin" would be cut at the space and this
    // program would run instead; the reported program path tells the two apart.
    InstallStandIn(root.path() / "Program");

    OpenInInterpreter(spaced, folderText, {}, journal);

    const auto report = ReadReport();
    EXPECT_EQ(report.program, spaced.native());
    EXPECT_EQ(report.workingDirectory, root.path() / "Program Files");
}

// A stand-in named wine, first on PATH, shows how the Windows program was started.
TEST_F(OpeningInTheInterpreter, AWindowsProgramRunsThroughWine)
{
    const auto windowsProgram = root.path() / "MoTeC" / "Viewer.exe";
    test::WriteFile(windowsProgram, "MZ\x90\x00");
    const auto wine = InstallStandIn(root.path() / "bin" / "wine");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (wine.parent_path().native() + ":" + path).c_str(), 1);

    OpenInInterpreter(windowsProgram, folderText, {}, journal);
    setenv("PATH", path.c_str(), 1);

    const auto report = ReadReport();
    EXPECT_EQ(report.program, "wine");
    EXPECT_EQ(report.arguments, std::vector<std::string>{windowsProgram.native()});
    EXPECT_EQ(report.workingDirectory, windowsProgram.parent_path());
}

// Checked before any log is touched: a log hidden before stays hidden, a read-only one read-only.
TEST_F(OpeningInTheInterpreter, AProgramThatCannotStartTouchesNoLogAndSaysWhy)
{
    const auto motec = root.path() / "MoTeC";
    test::WriteFile(motec / "notes.txt", "not a program");
    test::WriteFile(motec / "Viewer.exe", "MZ\x90\x00");
    const auto emptyFolder = root.path() / "bin";
    std::filesystem::create_directories(emptyFolder);
    // Each row fails at a different check. Only the last kind of program needs PATH: with an empty
    // folder as the whole PATH no wine can be found, even on a machine that has it.
    const struct {
        Path program;
        StartProblem problem;
        const char* path;  // PATH meanwhile, or unchanged
    } cases[] = {
        {motec / "Missing.exe", StartProblem::Missing, nullptr},
        {motec, StartProblem::NotAFile, nullptr},
        {motec / "notes.txt", StartProblem::NotAProgram, nullptr},
        {motec / "Viewer.exe", StartProblem::NoWine, emptyFolder.c_str()},
        {"", StartProblem::Missing, nullptr},
    };
    const std::string path = std::getenv("PATH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.native());
        std::filesystem::remove_all(logs);
        std::filesystem::create_directories(logs);
        WriteLogs({"A.ld", "B.ld"});
        // B.ld is hidden and A.ld, the chosen one, read-only; a launch that prepared the logs
        // before checking the program would change at least one of them.
        test::SetDosAttributeText(logs / "B.ld", "0x2");
        test::MakeReadOnly(logs / "A.ld");
        if (c.path)
            setenv("PATH", c.path, 1);
        int waits = 0;

        const auto problem = OpenInInterpreter(c.program, folderText, {"A.ld"}, journal, [&waits] { ++waits; });
        const auto plainProblem = StartInterpreter(c.program);
        // Restored before the expectations, so the next row starts with the real PATH.
        setenv("PATH", path.c_str(), 1);

        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(plainProblem, c.problem);
        EXPECT_EQ(waits, 0);
        EXPECT_FALSE(Ran());
        EXPECT_EQ(test::DosAttributeText(logs / "B.ld"), "0x2");
        EXPECT_FALSE(test::OwnerMayWrite(logs / "A.ld"));
        EXPECT_EQ(platform::CurrentDirectory(), elsewhere);
    }
}

// Logs on a file system without user attributes stay visible: the caller hears how many, once,
// before the Interpreter starts.
TEST_F(OpeningInTheInterpreter, LogsThatCannotBeHiddenAreCountedOnceBeforeTheStart)
{
    WriteLogs({"Chosen.ld", "Other.ld", "Stuck 1.ld", "Stuck 2.ld"});
    auto calls = platform::posix::SystemFileCalls();
    // The capture takes the original call before the assignment replaces it, so files other than
    // the "Stuck" ones still get real attributes.
    calls.setAttribute = [system = calls.setAttribute](const char* file, int descriptor, const char* name,
                                                       const void* value, std::size_t size) {
        if (std::strstr(file, "Stuck")) {
            errno = ENOTSUP;
            return -1;
        }
        return system(file, descriptor, name, value, size);
    };
    const test::ScopedFileCalls noAttributes(calls);
    std::vector<std::size_t> reports;
    bool ranBeforeTheReport = false;

    OpenInInterpreter(interpreter, folderText, {"Chosen.ld"}, journal, {}, [&](std::size_t count) {
        reports.push_back(count);
        // Sampled inside the callback, since after the launch the report exists in either order.
        ranBeforeTheReport = Ran();
    });

    // One element proves a single call, and its value 2 counts the two "Stuck" logs; the chosen
    // log is not counted.
    EXPECT_EQ(reports, std::vector<std::size_t>{2});
    EXPECT_FALSE(ranBeforeTheReport);
    EXPECT_EQ(ReadReport().visible, (Names{"Chosen.ld", "Stuck 1.ld", "Stuck 2.ld"}));
}

// With no folder there is nothing to hide or make normal, even though a chosen name is passed; the
// start itself still goes ahead.
TEST_F(OpeningInTheInterpreter, AnEmptyLogFolderTouchesNoFileButStillRunsTheProgram)
{
    WriteLogs({"Hidden.ld", "Locked.ld"});
    test::SetDosAttributeText(logs / "Hidden.ld", "0x2");
    test::MakeReadOnly(logs / "Locked.ld");

    OpenInInterpreter(interpreter, "", {"Hidden.ld"}, journal);

    EXPECT_TRUE(Ran());
    EXPECT_EQ(test::DosAttributeText(logs / "Hidden.ld"), "0x2");
    EXPECT_FALSE(test::OwnerMayWrite(logs / "Locked.ld"));
}

TEST_F(OpeningInTheInterpreter, AnEmptyInterpreterPathDoesNothing)
{
    WriteLogs({"Hidden.ld", "Other.ld"});
    test::SetDosAttributeText(logs / "Hidden.ld", "0x2");

    OpenInInterpreter("", folderText, {"Other.ld"}, journal);
    StartInterpreter("");

    EXPECT_FALSE(Ran());
    EXPECT_EQ(test::DosAttributeText(logs / "Hidden.ld"), "0x2");
    EXPECT_EQ(test::DosAttributeText(logs / "Other.ld"), std::nullopt);
    EXPECT_EQ(platform::CurrentDirectory(), elsewhere);
}

TEST_F(OpeningInTheInterpreter, WhileWaitingIsCalledWhileTheProgramRunsWithTheOtherLogsHidden)
{
    WriteLogs({"Chosen.ld", "Other.ld"});
    // Keeps the program running for 300 ms, long enough for the waiting callback to be called at
    // least once.
    setenv("LW_STANDIN_SLEEP_MS", "300", 1);
    int waits = 0;
    int waitsWhileHidden = 0;

    OpenInInterpreter(interpreter, folderText, {"Chosen.ld"}, journal, [&] {
        ++waits;
        if (test::DosAttributeText(logs / "Other.ld") == "0x2")
            ++waitsWhileHidden;
    });

    EXPECT_TRUE(ReadReport().ended);
    EXPECT_GT(waits, 0);
    // Equal counts mean Other.ld was hidden at every call, not just at some of them.
    EXPECT_EQ(waitsWhileHidden, waits);
    ExpectEveryLogNormal();
}

TEST_F(OpeningInTheInterpreter, ThePlainStartDoesNotWaitAndChangesNoAttribute)
{
    WriteLogs({"Hidden.ld", "Other.ld"});
    test::SetDosAttributeText(logs / "Hidden.ld", "0x2");
    // Long enough that a start which waited would find the "end" line in the check right after it.
    setenv("LW_STANDIN_SLEEP_MS", "2000", 1);

    StartInterpreter(interpreter);

    EXPECT_FALSE(ReadReport().ended);
    EXPECT_EQ(platform::CurrentDirectory(), elsewhere);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The process starts on its own time, so the report is polled until a visible log appears, for
    // at most ten seconds; a missing report reads as empty and simply means another round.
    while (ReadReport().visible.empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto report = ReadReport();
    EXPECT_EQ(report.workingDirectory, interpreter.parent_path());
    EXPECT_EQ(report.visible, Names{"Other.ld"});
    EXPECT_EQ(test::DosAttributeText(logs / "Hidden.ld"), "0x2");
}

TEST(InterpreterFolder, IsTheFolderPartOfThePathInItsOwnCase)
{
    EXPECT_EQ(InterpreterFolder("/opt/MoTeC/Interpreter/MintWin.exe"), Path("/opt/MoTeC/Interpreter"));
    EXPECT_EQ(InterpreterFolder("/opt/Other Viewer/viewer"), Path("/opt/Other Viewer"));
    // A bare file name has no folder part, so the result is an empty path and not ".".
    EXPECT_EQ(InterpreterFolder("MintWin.exe"), Path());
}

}  // namespace
}  // namespace lw::operations
