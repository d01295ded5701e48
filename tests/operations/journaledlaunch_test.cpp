// The launch keeps a journal of the logs it hides: on the disk before the first log is hidden,
// gone once every log is normal again.
#include "fileprobe.h"
#include "operations/hiddenjournal.h"
#include "operations/interpreter.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
            GTEST_SKIP() << "the temporary folder's file system refuses user extended attributes";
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
        interpreter, logs.native() + "/", {"B.ld"},
        [&] {
            if (!seen && fs::exists(journalFile))
                seen = ParseHiddenJournal(test::ReadFile(journalFile));
        },
        {}, journalFile);

    EXPECT_EQ(VisibleWhileRunning(), std::set<std::string>{"B.ld"});
    ASSERT_TRUE(seen) << "no journal while the Interpreter ran";
    EXPECT_EQ(seen->folder, Path(logs.native() + "/"));
    EXPECT_EQ(std::set<Path>(seen->names.begin(), seen->names.end()), (std::set<Path>{"A.ld", "C.ld"}));
    EXPECT_FALSE(fs::exists(journalFile));
    for (const char* name : {"A.ld", "B.ld", "C.ld"})
        EXPECT_EQ(test::DosAttributeText(logs / name), std::nullopt) << name;
}

// Without its journal on the disk no log is hidden: the launch goes on with every log visible.
TEST_F(JournaledLaunch, AJournalThatCannotBeWrittenHidesNothing)
{
    OpenInInterpreter(interpreter, logs, {"B.ld"}, {}, {}, root.path() / "missing folder" / "hidden-logs.journal");

    EXPECT_EQ(VisibleWhileRunning(), (std::set<std::string>{"A.ld", "B.ld", "C.ld"}));
    for (const char* name : {"A.ld", "B.ld", "C.ld"})
        EXPECT_EQ(test::DosAttributeText(logs / name), std::nullopt) << name;
}

}  // namespace
}  // namespace lw::operations
