// The file side of the Windows layer, checked against what Windows itself reports.
#include "fileattributes.h"
#include "platform/platform.h"
#include "tempfolder.h"
#include "platform/windows/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

using lw::platform::ListedFile;
using lw::platform::Path;
using lw::test::DosAttributes;

// Runs the platform file calls on real files in a temporary folder and compares the result with
// the attributes, names and contents then found on disk. A typical test writes files, sets
// attributes straight through Win32, makes the call and checks both its answer and the folder, so
// a call that only claims success is caught. gtest builds a new fixture for each test, so no test
// sees another's files. A second fixture covers the current directory and drive; these belong to
// the whole process, so it saves them first and puts them back afterwards.
class WindowsFiles : public ::testing::Test {
protected:
    // Read-only and system files would outlive the temporary folder.
    void TearDown() override
    {
        // With an error_code, a folder that cannot be opened gives an empty range instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path(), error))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // Opening truncates, so a second call with the same name replaces the contents. The temporary
    // stream closes at the end of its statement, so the data is in the file before the path is
    // returned.
    Path Write(const std::wstring& name, const std::string& contents = "log")
    {
        const Path file = folder_.path() / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    // A missing file reads as an empty string, so a match with non-empty text also proves that the
    // file exists.
    std::string Contents(const std::wstring& name) const
    {
        std::ifstream in(folder_.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Sorted by code unit because a listing's order is up to the file system. Upper case comes
    // before lower case, so expected lists put UPPER.LD ahead of hidden.ld.
    std::vector<std::wstring> ListedNames() const
    {
        std::vector<std::wstring> names;
        for (const ListedFile& file : lw::platform::ListLogFiles(folder_.withSeparator()))
            names.push_back(file.name.native());
        std::sort(names.begin(), names.end());
        return names;
    }

    lw::test::TempFolder folder_;
};

// What the folder watch compares: the listing's size and last write, the same as StampOf gives;
// a write changes them, hiding and showing the log does not.
TEST_F(WindowsFiles, TheListingGivesEachLogsStampAndOnlyAWriteChangesIt)
{
    const Path file = Write(L"stamped.ld", std::string(2500, 'x'));
    const auto listed = lw::platform::ListLogFiles(folder_.withSeparator());
    ASSERT_EQ(listed.size(), 1u);
    const lw::platform::FileStamp stamp = listed[0].stamp;
    EXPECT_EQ(stamp.size, 2500u);
    EXPECT_NE(stamp.modified, 0);
    // StampOf gives an optional, which equals a plain stamp only when it holds one, so a missing
    // stamp fails here too.
    EXPECT_EQ(lw::platform::StampOf(file), stamp);
    ASSERT_TRUE(lw::platform::SetHidden(file));
    ASSERT_TRUE(lw::platform::SetNormal(file));
    EXPECT_EQ(lw::platform::StampOf(file), stamp);
    // The new size differs, 2600 bytes against 2500, so the check does not depend on the clock
    // having moved on between the two writes.
    Write(L"stamped.ld", std::string(2600, 'x'));
    EXPECT_EQ(lw::platform::StampOf(file)->size, 2600u);
    EXPECT_EQ(lw::platform::StampOf(folder_.path() / L"missing.ld"), std::nullopt);
    EXPECT_EQ(lw::platform::StampOf(folder_.path()), std::nullopt) << "a folder has no stamp";
}

TEST_F(WindowsFiles, HiddenAndNormalRoundTrip)
{
    const Path file = Write(L"round.ld");
    ASSERT_TRUE(lw::platform::SetHidden(file));
    // An exact comparison: read-only or system set along with hidden would fail.
    EXPECT_EQ(DosAttributes(file), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(lw::platform::SetNormal(file));
    EXPECT_EQ(DosAttributes(file), 0u);
}

TEST_F(WindowsFiles, NormalClearsReadOnlyAndArchive)
{
    const Path file = Write(L"locked.ld");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE |
                                                     FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(lw::platform::SetNormal(file));
    EXPECT_EQ(DosAttributes(file), 0u);
    // Proves by use what the attributes only report: a read-only file cannot be opened for
    // appending, and the stream would then test false.
    EXPECT_TRUE(std::ofstream(file, std::ios::binary | std::ios::app) << "more");
}

TEST_F(WindowsFiles, AttributesOfAMissingFileCannotBeSet)
{
    const Path missing = folder_.path() / L"missing.ld";
    EXPECT_FALSE(lw::platform::SetHidden(missing));
    EXPECT_FALSE(lw::platform::SetNormal(missing));
    // Also shows that neither call created the file: a normal one would give 0.
    EXPECT_EQ(DosAttributes(missing), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WindowsFiles, ListingKeepsLogFilesOnly)
{
    // The names probe the extension from both sides: .ld counts in any letter case, but not with a
    // letter more, in the middle of a name or without its dot.
    for (const wchar_t* name : {L"plain.ld", L"UPPER.LD", L"Mixed.lD", L"hidden.ld", L"system.ld",
                                L"readonly.ld", L"notes.txt", L"near.ldx", L"copy.ld.bak", L"ld"})
        Write(name);
    // A folder named like a log must not be taken for one.
    ASSERT_TRUE(CreateDirectoryW((folder_.path() / L"folder.ld").c_str(), nullptr));
    ASSERT_TRUE(SetFileAttributesW((folder_.path() / L"hidden.ld").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW((folder_.path() / L"system.ld").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW((folder_.path() / L"readonly.ld").c_str(), FILE_ATTRIBUTE_READONLY));

    // Hidden and read-only logs stay in the listing, while the system file and the folder drop
    // out.
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Mixed.lD", L"UPPER.LD", L"hidden.ld",
                                                        L"plain.ld", L"readonly.ld"}));
    for (const ListedFile& file : lw::platform::ListLogFiles(folder_.path())) {
        SCOPED_TRACE(file.name.string());
        const std::uint32_t expected = file.name == L"hidden.ld"     ? lw::platform::Hidden
                                       : file.name == L"readonly.ld" ? lw::platform::ReadOnly
                                                                     : 0u;
        // The mask leaves out other bits that the listing may carry, so only these two flags are
        // compared.
        EXPECT_EQ(file.attributes & (lw::platform::Hidden | lw::platform::ReadOnly), expected);
    }
}

TEST_F(WindowsFiles, FolderWithOrWithoutSeparatorListsTheSame)
{
    Write(L"one.ld");
    EXPECT_EQ(lw::platform::ListLogFiles(folder_.path()).size(), 1u);
    EXPECT_EQ(lw::platform::ListLogFiles(folder_.withSeparator()).size(), 1u);
}

TEST_F(WindowsFiles, MissingOrEmptyFolderListsNothing)
{
    // This log lies in the parent of the absent folder, so falling back to the parent would show
    // up as a non-empty listing.
    Write(L"one.ld");
    EXPECT_TRUE(lw::platform::ListLogFiles(folder_.path() / L"absent").empty());
    EXPECT_TRUE(lw::platform::ListLogFiles(Path()).empty());
}

TEST_F(WindowsFiles, NamesOutsideTheAnsiCodePageAreListedAndRenamed)
{
    // The escapes keep the names independent of the encoding the compiler assumes for the source.
    // A detour through a code page without these letters would change the name, and the exact
    // comparison would fail.
    const std::wstring greek = L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac.ld";
    const std::wstring japanese = L"\u65e5\u672c\u8a9e.ld";
    Write(greek, "greek");
    ASSERT_EQ(ListedNames(), std::vector<std::wstring>{greek});

    ASSERT_TRUE(lw::platform::RenameNoReplace(folder_.path() / greek, folder_.path() / japanese));
    // The new name stands alone, so the old one is gone and nothing was copied.
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{japanese});
    EXPECT_EQ(Contents(japanese), "greek");
    EXPECT_TRUE(lw::platform::SetHidden(folder_.path() / japanese));
    EXPECT_EQ(DosAttributes(folder_.path() / japanese), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
}

TEST_F(WindowsFiles, RenameNeverReplacesAnotherFile)
{
    Write(L"first.ld", "first");
    Write(L"second.ld", "second");
    EXPECT_FALSE(lw::platform::RenameNoReplace(folder_.path() / L"first.ld", folder_.path() / L"second.ld"));
    // Refusing is not enough: both files must also keep their contents.
    EXPECT_EQ(Contents(L"first.ld"), "first");
    EXPECT_EQ(Contents(L"second.ld"), "second");
}

TEST_F(WindowsFiles, RenameChangesOnlyTheLetterCase)
{
    Write(L"race.ld", "race");
    // Where letter case is ignored, the target name already finds the source file itself. A plain
    // check for an existing target would refuse this rename.
    ASSERT_TRUE(lw::platform::RenameNoReplace(folder_.path() / L"race.ld", folder_.path() / L"Race.ld"));
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Race.ld"});
    EXPECT_EQ(Contents(L"Race.ld"), "race");
}

TEST_F(WindowsFiles, RenameOfAMissingFileFails)
{
    EXPECT_FALSE(lw::platform::RenameNoReplace(folder_.path() / L"gone.ld", folder_.path() / L"new.ld"));
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(WindowsFiles, DeleteRemovesTheFileOnce)
{
    const Path file = Write(L"delete.ld");
    Write(L"keep.ld");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(lw::platform::DeleteFile(file));
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"keep.ld"});
    // The second call fails because the file is gone, so success means that a file was really
    // removed.
    EXPECT_FALSE(lw::platform::DeleteFile(file));
}

class WindowsDirectory : public ::testing::Test {
protected:
    // Runs before folder_ is destroyed. Windows does not remove a folder that is still a process's
    // current directory, so the test has to leave it first.
    void TearDown() override
    {
        lw::platform::SetCurrentDirectory(saved_);
        lw::platform::SetCurrentDrive(savedDrive_);
    }

    const Path saved_ = lw::platform::CurrentDirectory();
    const wchar_t savedDrive_ = lw::platform::CurrentDrive();
    lw::test::TempFolder folder_;
};

TEST_F(WindowsDirectory, SetDirectoryIsReadBack)
{
    ASSERT_TRUE(lw::platform::SetCurrentDirectory(folder_.path()));
    // Compares the folders themselves, since the same folder can be spelled in more than one way.
    EXPECT_TRUE(std::filesystem::equivalent(lw::platform::CurrentDirectory(), folder_.path()));
    EXPECT_FALSE(lw::platform::SetCurrentDirectory(folder_.path() / L"absent"));
    // A failed change must leave the previous directory in force.
    EXPECT_TRUE(std::filesystem::equivalent(lw::platform::CurrentDirectory(), folder_.path()));
}

// Under Wine the temporary folder lies on C: and the build on Z:, so the drive really changes.
TEST_F(WindowsDirectory, DriveFollowsTheDriveLetter)
{
    ASSERT_TRUE(lw::platform::SetCurrentDirectory(folder_.path()));
    const wchar_t tempDrive = static_cast<wchar_t>(towupper(folder_.path().native()[0]));
    EXPECT_EQ(lw::platform::CurrentDrive(), tempDrive);

    // The test program's own path names a drive that is sure to exist.
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const wchar_t buildDrive = static_cast<wchar_t>(towupper(self[0]));
    // Passed in lower case on purpose: either case is accepted and the drive is reported in upper
    // case.
    lw::platform::SetCurrentDrive(static_cast<wchar_t>(towlower(buildDrive)));
    EXPECT_EQ(lw::platform::CurrentDrive(), buildDrive);

    // No drive has this letter, so the current drive must stay as it was.
    lw::platform::SetCurrentDrive(L'?');
    EXPECT_EQ(lw::platform::CurrentDrive(), buildDrive);
}

}  // namespace
