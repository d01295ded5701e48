#include "fileprobe.h"
#include "platform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <map>

namespace lw::platform {
namespace {

using test::DosAttributeText;
using test::WriteFile;

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::SupportsUserAttributes(folder.path()))
            GTEST_SKIP() << "the temporary folder's file system refuses user extended attributes";
    }

    std::map<std::string, std::uint32_t> Listed() const
    {
        std::map<std::string, std::uint32_t> listed;
        for (const auto& file : ListLogFiles(folder.path()))
            listed[file.name.native()] = file.attributes;
        return listed;
    }

    test::TempFolder folder;
};

TEST_F(PosixFiles, HiddenAndNormalRoundTripThroughWinesAttribute)
{
    const auto log = folder.path() / "Race.ld";
    WriteFile(log);

    ASSERT_TRUE(SetHidden(log));
    EXPECT_EQ(DosAttributeText(log), "0x2");
    EXPECT_EQ(Listed().at("Race.ld"), Hidden);

    ASSERT_TRUE(SetNormal(log));
    EXPECT_EQ(DosAttributeText(log), std::nullopt);
    EXPECT_EQ(Listed().at("Race.ld"), 0u);
    EXPECT_EQ(test::ReadFile(log), "log");
}

TEST_F(PosixFiles, SetNormalMakesAReadOnlyFileWritableAndKeepsTheOtherPermissions)
{
    const auto log = folder.path() / "Locked.ld";
    WriteFile(log);
    test::MakeReadOnly(log);
    test::SetDosAttributeText(log, "0x23");
    ASSERT_EQ(Listed().at("Locked.ld"), ReadOnly | Hidden | Archive);

    ASSERT_TRUE(SetNormal(log));
    EXPECT_TRUE(test::OwnerMayWrite(log));
    EXPECT_EQ(DosAttributeText(log), std::nullopt);
    using std::filesystem::perms;
    const auto permissions = std::filesystem::status(log).permissions();
    EXPECT_EQ(permissions & (perms::group_write | perms::others_write), perms::none);
    EXPECT_EQ(permissions & perms::owner_read, perms::owner_read);
}

// An ordinary user may change the attributes of a writable file only, so a read-only log must
// become writable first. The tests run as root, who may do anything: the calls run in a child
// process that has become an ordinary user.
TEST_F(PosixFiles, AnOrdinaryUserHidesAndRestoresAReadOnlyLog)
{
    const auto chosen = folder.path() / "Chosen.ld";
    const auto other = folder.path() / "Other.ld";
    WriteFile(chosen);
    WriteFile(other);
    test::SetDosAttributeText(chosen, "0x2");
    test::MakeReadOnly(chosen);
    test::MakeReadOnly(other);

    const int outcome = test::RunAsOrdinaryUser(folder.path(), [&] {
        return SetNormal(chosen) && SetHidden(other);
    });
    if (outcome == test::NoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(DosAttributeText(chosen), std::nullopt);
    EXPECT_TRUE(test::OwnerMayWrite(chosen));
    EXPECT_EQ(DosAttributeText(other), "0x2");

    EXPECT_EQ(test::RunAsOrdinaryUser(folder.path(), [&] { return SetNormal(other); }), 0);
    EXPECT_EQ(DosAttributeText(other), std::nullopt);
    EXPECT_TRUE(test::OwnerMayWrite(other));
}

TEST_F(PosixFiles, AttributesCannotBeSetOnAMissingFileOrAFolder)
{
    std::filesystem::create_directory(folder.path() / "Folder.ld");
    for (const auto& path : {folder.path() / "Gone.ld", folder.path() / "Folder.ld"}) {
        SCOPED_TRACE(path.native());
        EXPECT_FALSE(SetHidden(path));
        EXPECT_FALSE(SetNormal(path));
    }
}

TEST_F(PosixFiles, ListingKeepsLogsInAnyCaseAndHiddenOnesAndSkipsEverythingElse)
{
    const std::string notUtf8 = "Lap \xff\xfe.ld";
    for (const char* name : {"plain.ld", "UPPER.LD", "mixed.Ld", "notes.txt", "plain.ldx", "ld", "hidden.ld",
                             "system.ld", "hidden system.ld"})
        WriteFile(folder.path() / name);
    WriteFile(folder.path() / notUtf8);
    test::SetDosAttributeText(folder.path() / "hidden.ld", "0x2");
    test::SetDosAttributeText(folder.path() / "system.ld", "0x4");
    test::SetDosAttributeText(folder.path() / "hidden system.ld", "0x6");
    std::filesystem::create_directory(folder.path() / "folder.ld");
    std::filesystem::create_symlink(folder.path() / "plain.ld", folder.path() / "link.ld");

    const std::map<std::string, std::uint32_t> expected{
        {"plain.ld", 0}, {"UPPER.LD", 0}, {"mixed.Ld", 0}, {"hidden.ld", Hidden}, {notUtf8, 0}};
    EXPECT_EQ(Listed(), expected);
}

TEST_F(PosixFiles, ListingAMissingFolderGivesNothing)
{
    EXPECT_TRUE(ListLogFiles(folder.path() / "nowhere").empty());
    EXPECT_TRUE(ListLogFiles("").empty());
}

TEST_F(PosixFiles, RenameNeverReplacesAnExistingFile)
{
    const auto first = folder.path() / "first.ld";
    const auto second = folder.path() / "second.ld";
    WriteFile(first, "one");
    WriteFile(second, "two");

    EXPECT_FALSE(RenameNoReplace(first, second));
    EXPECT_EQ(test::ReadFile(first), "one");
    EXPECT_EQ(test::ReadFile(second), "two");

    EXPECT_TRUE(RenameNoReplace(first, folder.path() / "third.ld"));
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(test::ReadFile(folder.path() / "third.ld"), "one");
}

TEST_F(PosixFiles, DeleteRemovesTheFileAndFailsWhenItIsGone)
{
    const auto log = folder.path() / "old.ld";
    WriteFile(log);
    EXPECT_TRUE(DeleteFile(log));
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_FALSE(DeleteFile(log));
}

TEST_F(PosixFiles, CurrentDirectoryCanBeSetAndReadBack)
{
    const auto before = CurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectory(folder.path()));
    EXPECT_EQ(std::filesystem::canonical(CurrentDirectory()), std::filesystem::canonical(folder.path()));
    EXPECT_FALSE(SetCurrentDirectory(folder.path() / "nowhere"));
    ASSERT_TRUE(SetCurrentDirectory(before));
    EXPECT_EQ(CurrentDrive(), 0);
}

}  // namespace
}  // namespace lw::platform
