#include "actedfilesystem.h"
#include "fileprobe.h"
#include "platform/platform.h"
#include "hidingcheck.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <string>

namespace lw::platform {
namespace {

using test::DosAttributeText;
using test::WriteFile;

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::SupportsUserAttributes(folder.path()))
            LW_CANNOT_TEST_HIDING("the temporary folder's file system refuses user extended attributes");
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
        LW_CANNOT_TEST_HIDING("no ordinary user to run as");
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

// What the folder watch compares: the listing's size and last write, the same as StampOf gives;
// a write changes them, hiding and showing the log does not.
TEST_F(PosixFiles, TheListingGivesEachLogsStampAndOnlyAWriteChangesIt)
{
    const auto log = folder.path() / "stamped.ld";
    WriteFile(log, std::string(2500, 'x'));
    const auto listed = ListLogFiles(folder.path());
    ASSERT_EQ(listed.size(), 1u);
    const FileStamp stamp = listed[0].stamp;
    EXPECT_EQ(stamp.size, 2500u);
    EXPECT_NE(stamp.modified, 0);
    EXPECT_EQ(StampOf(log), stamp);
    ASSERT_TRUE(SetHidden(log));
    ASSERT_TRUE(SetNormal(log));
    EXPECT_EQ(StampOf(log), stamp);
    WriteFile(log, std::string(2600, 'x'));
    EXPECT_EQ(StampOf(log)->size, 2600u);
    EXPECT_EQ(StampOf(folder.path() / "missing.ld"), std::nullopt);
    EXPECT_EQ(StampOf(folder.path()), std::nullopt) << "a folder has no stamp";
    std::filesystem::create_symlink(log, folder.path() / "link.ld");
    EXPECT_EQ(StampOf(folder.path() / "link.ld"), std::nullopt) << "a symbolic link has none either";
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

// Every file of the folder by name, with its contents.
std::map<std::string, std::string> Files(const Path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().native()] = test::ReadFile(entry.path());
    return files;
}

struct RenameCase {
    const char* what;
    const char* to;
    bool renamed;
    std::map<std::string, std::string> after;  // empty: as before
};

void ExpectRenames(const Path& folder, const RenameCase& c)
{
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    WriteFile(folder / "race.ld", "race");
    WriteFile(folder / "other.ld", "other");
    const auto before = Files(folder);

    EXPECT_EQ(RenameNoReplace(folder / "race.ld", folder / c.to), c.renamed);
    EXPECT_EQ(Files(folder), c.after.empty() ? before : c.after);
}

// Where RENAME_NOREPLACE is refused (FUSE without it, NFS, 9p) and where names are found without
// regard to letter case (vfat, exFAT), a rename still takes a free name only, and a case-only
// rename changes the name.
TEST_F(PosixFiles, RenameOnFileSystemsWithoutNoReplaceOrLetterCase)
{
    const struct {
        const char* what;
        test::ActedFileSystem system;
    } systems[] = {
        {"without RENAME_NOREPLACE", {true, false}},
        {"case-insensitive", {false, true}},
        {"case-insensitive without RENAME_NOREPLACE (exFAT through FUSE)", {true, true}},
    };
    for (const auto& system : systems) {
        SCOPED_TRACE(system.what);
        const bool foldsCase = system.system.caseInsensitive;
        const RenameCase cases[] = {
            {"a free name", "new.ld", true, {{"new.ld", "race"}, {"other.ld", "other"}}},
            {"a taken name", "other.ld", false, {}},
            {"only the letter case", "Race.ld", true, {{"Race.ld", "race"}, {"other.ld", "other"}}},
            {"a name taken in another case", "OTHER.ld", !foldsCase,
             foldsCase ? std::map<std::string, std::string>{}
                       : std::map<std::string, std::string>{{"OTHER.ld", "race"}, {"other.ld", "other"}}},
        };
        const test::ScopedFileCalls actedOut(test::ActOut(system.system));
        const auto logs = folder.path() / "logs";
        for (const auto& c : cases)
            ExpectRenames(logs, c);

        // The reserved name goes again when the file to rename has vanished.
        std::filesystem::remove_all(logs);
        std::filesystem::create_directory(logs);
        WriteFile(logs / "other.ld", "other");
        EXPECT_FALSE(RenameNoReplace(logs / "gone.ld", logs / "new.ld"));
        EXPECT_EQ(Files(logs), (std::map<std::string, std::string>{{"other.ld", "other"}}));
    }
}

// Two names of one file (a hard link) are no case-only rename: neither name goes.
TEST_F(PosixFiles, RenameOntoAnotherNameOfTheSameFileFails)
{
    WriteFile(folder.path() / "race.ld", "race");
    std::filesystem::create_hard_link(folder.path() / "race.ld", folder.path() / "link.ld");
    EXPECT_FALSE(RenameNoReplace(folder.path() / "race.ld", folder.path() / "link.ld"));
    EXPECT_EQ(Files(folder.path()), (std::map<std::string, std::string>{{"race.ld", "race"}, {"link.ld", "race"}}));
}

// A file system that refuses user attributes, or takes the mark and keeps nothing of it: the log
// stays visible, SetHidden says so, and its permissions are as they were.
TEST_F(PosixFiles, SetHiddenFailsWhereTheMarkDoesNotStay)
{
    const auto log = folder.path() / "Locked.ld";
    for (const int refusal : {ENOTSUP, 0}) {
        SCOPED_TRACE(refusal);
        WriteFile(log);
        test::MakeReadOnly(log);
        auto calls = platform::posix::SystemFileCalls();
        calls.setAttribute = [refusal](const char*, int, const char*, const void*, std::size_t) {
            errno = refusal;
            return refusal == 0 ? 0 : -1;
        };
        const test::ScopedFileCalls actedOut(calls);

        EXPECT_FALSE(SetHidden(log));
        EXPECT_FALSE(test::OwnerMayWrite(log));
        EXPECT_EQ(Listed().at("Locked.ld"), ReadOnly);
        std::filesystem::remove(log);
    }
}

// Between the look at a name and the change, the log is swapped for a link to a read-only file
// outside the folder: the change reaches the log that was looked at, never the link's target.
TEST_F(PosixFiles, ALogSwappedForALinkNeverChangesTheLinksTarget)
{
    test::TempFolder outside;
    const auto target = outside.path() / "target.ld";
    WriteFile(target, "outside");
    test::MakeReadOnly(target);
    const auto log = folder.path() / "Swapped.ld";
    const auto aside = folder.path() / "aside";
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        WriteFile(log);
        test::MakeReadOnly(log);
        auto calls = platform::posix::SystemFileCalls();
        calls.setAttribute = [&, system = calls.setAttribute](const char* file, int descriptor, const char* name,
                                                              const void* value, std::size_t size) {
            std::filesystem::rename(log, aside);
            std::filesystem::create_symlink(target, log);
            return system(file, descriptor, name, value, size);
        };
        const test::ScopedFileCalls swapping(calls);

        if (hide) {
            EXPECT_TRUE(SetHidden(log));
            EXPECT_EQ(DosAttributeText(aside), "0x2");
        } else {
            std::filesystem::rename(log, aside);
            std::filesystem::create_symlink(target, log);
            EXPECT_FALSE(SetNormal(log));
        }
        EXPECT_EQ(DosAttributeText(target), std::nullopt);
        EXPECT_FALSE(test::OwnerMayWrite(target));
        std::filesystem::remove(log);
        std::filesystem::remove(aside);
    }
}

// A FIFO that has taken a log's name is never opened to wait for a writer.
TEST_F(PosixFiles, AFifoUnderALogsNameIsNotWaitedFor)
{
    const auto fifo = folder.path() / "Pipe.ld";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SetHidden(fifo));
    EXPECT_FALSE(SetNormal(fifo));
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
