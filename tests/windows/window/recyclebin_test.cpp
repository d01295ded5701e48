// The Recycle Bin through the shell, as Explorer shows it: what a delete put there is found by the
// folder and name it came from, and comes back only where that name is free. Under Wine the
// Recycle Bin is the freedesktop trash of the run's own home (run-window-tests.sh). These tests
// fill the Recycle Bin of the user they run as, so they run under Wine only, or on a Windows
// machine kept for tests where LAPWARDEN_TEST_RECYCLE_BIN=1 says so.
#include "../underwine.h"

#include "platform/trash.h"
#include "platform/windows/recyclebin.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using lw::platform::CountRecycledFrom;
using lw::platform::MoveToTrash;
using lw::platform::RestoreFromTrash;

bool RecycleBinMayBeFilled()
{
    const char* allowed = std::getenv("LAPWARDEN_TEST_RECYCLE_BIN");
    return lw::test::UnderWine() || (allowed && std::string(allowed) == "1");
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowsRecycleBin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RecycleBinMayBeFilled()) << "these tests fill the user's Recycle Bin; they run under Wine only";
    }

    fs::path Write(const fs::path& file, const std::string& bytes)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    lw::test::TempFolder folder;
};

// A log and its sidecar share a base name, another folder holds a log of the same name, and a
// name lies outside the ANSI code page: each is found apart, in any letter case, and nothing
// that was not deleted is.
TEST_F(WindowsRecycleBin, EachDeletedFileIsFoundByTheFolderAndNameItCameFrom)
{
    const fs::path logs = folder.path() / L"logs";
    const fs::path other = folder.path() / L"other logs";
    for (const fs::path& file : {logs / L"lap.ld", logs / L"lap.ldx", logs / L"Łódź 鈴鹿.ld", other / L"lap.ld"}) {
        Write(file, "log");
        ASSERT_TRUE(MoveToTrash(file).has_value()) << file.string();
        ASSERT_FALSE(fs::exists(file));
    }
    const struct {
        fs::path original;
        std::size_t found;
    } cases[] = {
        {logs / L"lap.ld", 1},        {logs / L"lap.ldx", 1},      {logs / L"Łódź 鈴鹿.ld", 1},
        {other / L"lap.ld", 1},       {logs / L"LAP.LD", 1},       {logs / L"lap", 0},
        {logs / L"never.ld", 0},      {folder.path() / L"lap.ld", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountRecycledFrom(c.original), c.found) << c.original.string();
}

TEST_F(WindowsRecycleBin, ARestoreNeverReplacesAFileThatTookTheName)
{
    const fs::path log = Write(folder.path() / L"taken.ld", "deleted");
    const auto trashed = MoveToTrash(log);
    ASSERT_TRUE(trashed.has_value());
    Write(log, "newer");

    EXPECT_FALSE(RestoreFromTrash(*trashed));
    EXPECT_EQ(ReadAll(log), "newer");
    EXPECT_EQ(CountRecycledFrom(log), 1u);
}

// The restore itself: the file is back with its bytes, and out of the Recycle Bin.
TEST_F(WindowsRecycleBin, RestoreBringsTheFileBackAndTakesItOutOfTheBin)
{
    const fs::path log = Write(folder.path() / L"kept" / L"Ῥόδος.ld", "laps");
    const auto trashed = MoveToTrash(log);
    ASSERT_TRUE(trashed.has_value());
    ASSERT_EQ(CountRecycledFrom(log), 1u);

    ASSERT_TRUE(RestoreFromTrash(*trashed));
    EXPECT_EQ(ReadAll(log), "laps");
    EXPECT_EQ(CountRecycledFrom(log), 0u);
    EXPECT_FALSE(RestoreFromTrash(*trashed)) << "a second restore found the item again";
}

}  // namespace
