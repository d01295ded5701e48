/*
 * Runs log renames, deletes and the name and path helpers, the file operations against real files
 * in a temporary folder. The fixture lays down two small logs with different contents, and the
 * tests compare the tree below the root with a map from relative path to contents. A file lost,
 * overwritten, left behind or moved elsewhere therefore shows as a difference, even when the
 * returned result is right. Table cases share one fixture, so each has to lay the logs down again
 * before it acts.
 */
#include "operations/fileoperations.h"
#include "fileprobe.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lw::operations {
namespace {

using Contents = std::map<std::string, std::string>;

// The logs live one level down, so that a file moved out of their folder would still be seen.
class LogFileOperations : public ::testing::Test {
protected:
    void SetUp() override { WriteLogs(); }

    void WriteLogs()
    {
        // Clears what the previous case renamed or added; without this, a leftover file could
        // occupy the next case's target name.
        std::filesystem::remove_all(logs);
        std::filesystem::create_directory(logs);
        // With this folder present, "sub/Race.ld" is a reachable target, so its refusal cannot be
        // put down to a missing directory.
        std::filesystem::create_directory(logs / "sub");
        test::WriteFile(logs / "Race.ld", "race");
        test::WriteFile(logs / "Other.ld", "other");
    }

    // Every file below the temporary folder, by its path relative to it.
    Contents Everything() const
    {
        Contents contents;
        // Directories are skipped, so the empty "sub" never appears in the map.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
            if (entry.is_regular_file())
                contents[entry.path().lexically_relative(root.path()).native()] = test::ReadFile(entry.path());
        return contents;
    }

    // Must stay declared before logs and folderText: members are initialised in declaration order,
    // and each path is built from the one above it.
    test::TempFolder root;
    const Path logs = root.path() / "logs";
    const Path folderText = Path(logs.native() + "/");
    const Contents untouched{{"logs/Race.ld", "race"}, {"logs/Other.ld", "other"}};
};

struct RenameCase {
    const char* newName;
    RenameResult result;
    Contents after;  // empty: every file as it was
};

TEST_F(LogFileOperations, RenameTakesOnlyAFreePlainNameInTheSameFolder)
{
    // An empty name or the present one is Unchanged, not Failed. "Race" stays without an ending,
    // since RenameLog adds none; a change of letter case alone counts as a rename.
    const RenameCase cases[] = {
        {"Other.ld", RenameResult::Failed, {}},
        {"sub/Race.ld", RenameResult::Failed, {}},
        {"../Race.ld", RenameResult::Failed, {}},
        {"..", RenameResult::Failed, {}},
        {".", RenameResult::Failed, {}},
        {"", RenameResult::Unchanged, {}},
        {"Race.ld", RenameResult::Unchanged, {}},
        {"Race", RenameResult::Renamed, {{"logs/Race", "race"}, {"logs/Other.ld", "other"}}},
        {"race.ld", RenameResult::Renamed, {{"logs/race.ld", "race"}, {"logs/Other.ld", "other"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.newName);
        WriteLogs();
        EXPECT_EQ(RenameLog(folderText, "Race.ld", testCase.newName), testCase.result);
        EXPECT_EQ(Everything(), testCase.after.empty() ? untouched : testCase.after);
    }
}

TEST(LogFileName, APlainNameWithoutTheLogEndingGetsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"my best spa", "my best spa.ld"}, {"Race.ld", "Race.ld"}, {"Race.LD", "Race.LD"},
        {"Race.lD", "Race.lD"},            {"Race.ldx", "Race.ldx.ld"}, {"Race.ld ", "Race.ld .ld"},
        {".ld", ".ld"},                    {"", ""},                  {"..", ".."},
        {"sub/Race", "sub/Race"},
    };
    // Compares the native text because path equality works by elements and would overlook a
    // doubled separator.
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(WithLogExtension(typed).native(), Path(expected).native()) << typed;
}

TEST_F(LogFileOperations, RenamingAVanishedLogFails)
{
    EXPECT_EQ(RenameLog(folderText, "Gone.ld", "New.ld"), RenameResult::Failed);
    EXPECT_EQ(Everything(), untouched);
}

TEST_F(LogFileOperations, DeleteRemovesOnlyTheNamedLog)
{
    EXPECT_TRUE(DeleteLog(folderText, "Race.ld"));
    EXPECT_EQ(Everything(), (Contents{{"logs/Other.ld", "other"}}));

    EXPECT_FALSE(DeleteLog(folderText, "Race.ld"));
    // An empty name adds nothing to the folder text, which leaves the folder itself as the target;
    // it must survive.
    EXPECT_FALSE(DeleteLog(folderText, ""));
    EXPECT_TRUE(std::filesystem::is_directory(logs));
}

// A log and its sidecar (the .ldx file of the same base name) are one: renamed and deleted together.
TEST_F(LogFileOperations, TheSidecarGoesWithItsLog)
{
    struct Case {
        const char* sidecar;
        const char* newName;
        RenameResult result;
        Contents after;   // empty: every file as it was
    };
    // The sidecar takes the new base name but keeps its own ending and letter case: "Race.LDX"
    // becomes "Dry.LDX", and the bare name "Dry" still gives "Dry.ldx".
    const Case cases[] = {
        {"Race.ldx", "Dry.ld", RenameResult::Renamed,
         {{"logs/Dry.ld", "race"}, {"logs/Dry.ldx", "beacons"}, {"logs/Other.ld", "other"}}},
        {"Race.LDX", "Dry.ld", RenameResult::Renamed,
         {{"logs/Dry.ld", "race"}, {"logs/Dry.LDX", "beacons"}, {"logs/Other.ld", "other"}}},
        {"Race.ldx", "Dry", RenameResult::Renamed,
         {{"logs/Dry", "race"}, {"logs/Dry.ldx", "beacons"}, {"logs/Other.ld", "other"}}},
        // The sidecar's new name is taken: neither moves.
        {"Race.ldx", "Other.ld", RenameResult::Failed, {}},
        {"Race.ldx", "Taken.ld", RenameResult::Failed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sidecar) + " -> " + c.newName);
        WriteLogs();
        test::WriteFile(logs / c.sidecar, "beacons");
        Contents before = untouched;
        before[std::string("logs/") + c.sidecar] = "beacons";
        // Here "Taken.ld" itself is free and only its sidecar name is occupied, so the log must
        // stay put although it could move alone.
        if (std::string(c.newName) == "Taken.ld") {
            test::WriteFile(logs / "Taken.ldx", "taken");
            before["logs/Taken.ldx"] = "taken";
        }
        if (std::string(c.newName) == "Other.ld") {
            test::WriteFile(logs / "Other.ldx", "other beacons");
            before["logs/Other.ldx"] = "other beacons";
        }
        EXPECT_EQ(RenameLog(folderText, "Race.ld", c.newName), c.result);
        EXPECT_EQ(Everything(), c.after.empty() ? before : c.after);
    }

    WriteLogs();
    test::WriteFile(logs / "Race.ldx", "beacons");
    // A sidecar with another base name shows that the delete matches on the name, not just the
    // ending.
    test::WriteFile(logs / "Other.ldx", "other beacons");
    EXPECT_TRUE(DeleteLog(folderText, "Race.ld"));
    EXPECT_EQ(Everything(), (Contents{{"logs/Other.ld", "other"}, {"logs/Other.ldx", "other beacons"}}));
}

TEST(LogPath, TheNameFollowsTheFolderTextWithOneSeparator)
{
    EXPECT_EQ(LogPath("/logs/", "a.ld"), Path("/logs/a.ld"));
    EXPECT_EQ(LogPath("/logs", "a.ld"), Path("/logs/a.ld"));
    // An empty folder gets no separator, which would turn the relative name into "/a.ld".
    EXPECT_EQ(LogPath("", "a.ld"), Path("a.ld"));
    // Joining with the path operator would drop the folder for an absolute name and give
    // "/etc/a.ld"; appending text keeps it below "/logs".
    EXPECT_EQ(LogPath("/logs/", "/etc/a.ld"), Path("/logs//etc/a.ld"));
}

}  // namespace
}  // namespace lw::operations
