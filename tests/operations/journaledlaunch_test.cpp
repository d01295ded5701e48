// The launch keeps a journal of the logs it hides: on the disk before the first log is hidden,
// gone once every log is normal again.
#include "actedfilesystem.h"
#include "fileprobe.h"
#include "operations/hiddenjournal.h"
#include "operations/interpreter.h"
#include "hidingcheck.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace lw::operations {
namespace {

namespace fs = std::filesystem;

class JournaledLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::SupportsUserAttributes(root.path()))
            LW_CANNOT_TEST_HIDING("the temporary folder's file system refuses user extended attributes");
        fs::create_directories(logs);
        for (const char* name : {"A.ld", "B.ld", "C.ld"})
            test::WriteFile(logs / name);
        fs::create_directories(interpreter.parent_path());
        fs::copy_file(LW_STANDIN_INTERPRETER, interpreter);
        setenv("LW_STANDIN_REPORT", report.c_str(), 1);
        setenv("LW_STANDIN_LOGS", logs.c_str(), 1);
        unsetenv("LW_STANDIN_SLEEP_MS");
    }

    std::set<std::string> VisibleWhileRunning() const
    {
        std::set<std::string> visible;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("visible "))
                visible.insert(line.substr(8));
        }
        return visible;
    }

    test::TempFolder root;
    const Path logs = root.path() / "logs";
    const Path interpreter = root.path() / "MoTeC" / "MintWin.exe";
    const Path report = root.path() / "report.txt";
    const Path journalFile = root.path() / "data" / "hidden-logs.journal";
};

TEST_F(JournaledLaunch, TheJournalNamesTheHiddenLogsWhileItRunsAndGoesAfter)
{
    fs::create_directories(journalFile.parent_path());
    std::optional<HiddenJournal> seen;
    setenv("LW_STANDIN_SLEEP_MS", "300", 1);
    // The folder as the list holds it, with its separator.
    OpenInInterpreter(
        interpreter, logs.native() + "/", {"B.ld"}, journalFile,
        [&] {
            if (!seen && fs::exists(journalFile))
                seen = ParseHiddenJournal(test::ReadFile(journalFile));
        },
        {});

    EXPECT_EQ(VisibleWhileRunning(), std::set<std::string>{"B.ld"});
    ASSERT_TRUE(seen) << "no journal while the Interpreter ran";
    EXPECT_EQ(seen->folder, Path(logs.native() + "/"));
    EXPECT_EQ(std::set<Path>(seen->names.begin(), seen->names.end()), (std::set<Path>{"A.ld", "C.ld"}));
    EXPECT_FALSE(fs::exists(journalFile));
    for (const char* name : {"A.ld", "B.ld", "C.ld"})
        EXPECT_EQ(test::DosAttributeText(logs / name), std::nullopt) << name;
}

// C.ld cannot be made normal after the run: the journal that brings it back stays, and the next
// start's replay keeps it until C.ld is normal too.
TEST_F(JournaledLaunch, TheJournalStaysWhileALogCouldNotBeMadeNormal)
{
    fs::create_directories(journalFile.parent_path());
    bool refuse = true;
    auto calls = platform::posix::SystemFileCalls();
    calls.removeAttribute = [&refuse, system = calls.removeAttribute](const char* file, int descriptor,
                                                                       const char* name) {
        if (refuse && std::strstr(file, "C.ld")) {
            errno = EIO;
            return -1;
        }
        return system(file, descriptor, name);
    };
    const test::ScopedFileCalls stubborn(calls);

    EXPECT_EQ(OpenInInterpreter(interpreter, logs, {"B.ld"}, journalFile), StartProblem::None);

    EXPECT_TRUE(fs::exists(journalFile));
    EXPECT_EQ(test::DosAttributeText(logs / "A.ld"), std::nullopt);
    EXPECT_EQ(test::DosAttributeText(logs / "C.ld"), "0x2");
    EXPECT_FALSE(ReplayHiddenJournal(journalFile));
    EXPECT_TRUE(fs::exists(journalFile));
    refuse = false;
    EXPECT_TRUE(ReplayHiddenJournal(journalFile));
    EXPECT_FALSE(fs::exists(journalFile));
    EXPECT_EQ(test::DosAttributeText(logs / "C.ld"), std::nullopt);
}

// A.ld is moved out of the folder while it is hidden, as a file manager's trash moves a file, and
// comes back after the run, hidden as it went: the journal kept its name, and the next start
// makes it normal.
TEST_F(JournaledLaunch, ALogThatLeftWhileHiddenIsNormalAtTheStartAfterItCameBack)
{
    fs::create_directories(journalFile.parent_path());
    const Path away = root.path() / "A.ld";
    setenv("LW_STANDIN_SLEEP_MS", "300", 1);
    bool moved = false;

    OpenInInterpreter(interpreter, logs, {"B.ld"}, journalFile, [&] {
        if (moved || test::DosAttributeText(logs / "A.ld") != "0x2")
            return;
        fs::rename(logs / "A.ld", away);
        moved = true;
    });

    ASSERT_TRUE(moved);
    ASSERT_TRUE(fs::exists(journalFile));
    EXPECT_EQ(ReadHiddenJournal(journalFile).names, std::vector<Path>{"A.ld"});
    fs::rename(away, logs / "A.ld");
    ASSERT_EQ(test::DosAttributeText(logs / "A.ld"), "0x2");

    EXPECT_TRUE(ReplayHiddenJournal(journalFile));

    EXPECT_EQ(test::DosAttributeText(logs / "A.ld"), std::nullopt);
    EXPECT_FALSE(fs::exists(journalFile));
}

// Without its journal on the disk no log is hidden and nothing starts: a crash meanwhile would
// leave hidden logs that nothing brings back.
TEST_F(JournaledLaunch, WithoutAJournalNoLogIsHiddenAndNothingStarts)
{
    for (const Path& journal : {root.path() / "missing folder" / "hidden-logs.journal", Path()}) {
        SCOPED_TRACE(journal.native());
        bool waited = false;
        bool reported = false;

        EXPECT_EQ(OpenInInterpreter(interpreter, logs, {"B.ld"}, journal, [&] { waited = true; },
                                    [&](std::size_t) { reported = true; }),
                  StartProblem::NoJournal);

        EXPECT_FALSE(fs::exists(report)) << "the Interpreter ran";
        EXPECT_FALSE(waited);
        EXPECT_FALSE(reported);
        for (const char* name : {"A.ld", "B.ld", "C.ld"})
            EXPECT_EQ(test::DosAttributeText(logs / name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace lw::operations
