// The system trash on Linux: a log goes only where the trash can give it back, under any name,
// and a delete that cannot complete (a full disk, a name too long for an info file, an info
// folder that cannot be written) leaves the log where it was, at once.
#include "actedfilesystem.h"
#include "fileprobe.h"
#include "safekeeping/logtrash.h"
#include "platform/platform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// How any reader of the trash decodes Path=: %XX is the byte XX, everything else itself.
std::string PercentDecoded(const std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Every info file below folder, found without the code under test.
std::vector<fs::path> InfoFiles(const fs::path& folder)
{
    std::vector<fs::path> infos;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().extension() == ".trashinfo")
            infos.push_back(it->path());
    }
    return infos;
}

// GIO reads HOME and XDG_DATA_HOME once in a process; each test runs in a process of its own.
void PlaceHome(const fs::path& home)
{
    fs::create_directories(home / "data");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
}

// A small tmpfs of the test's own, which only root may mount.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& where) : where_(where)
    {
        fs::create_directories(where);
        mounted_ = geteuid() == 0 && mount("tmpfs", where.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Writes one file until the disk has no byte left.
    void Fill() const
    {
        std::ofstream out(where_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
        out.close();
        for (std::ofstream tail(where_ / "filler-tail", std::ios::binary); tail.put('x') && tail.flush();)
            ;
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

class SystemTrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlaceHome(home.path());
        fs::create_directories(logs);
    }

    fs::path homeTrash() const { return home.path() / "data" / "Trash"; }

    test::TempFolder home;
    fs::path logs = home.path() / "logs";
};

TEST_F(SystemTrash, EveryNameIsWrittenEscapedIntoPathAndComesBackWhereItWas)
{
    const std::vector<std::string> names{"Spa.ld", "per%cent.ld", "new\nline.ld", "two  spaces.ld",
                                         "\xff\xfe bytes.ld", "Path=x.ld"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const fs::path log = logs / name;
        WriteFile(log, "contents of " + name);

        const auto trashed = TrashTogether({log});

        ASSERT_TRUE(trashed.has_value());
        ASSERT_EQ(trashed->size(), 1u);
        EXPECT_FALSE(fs::exists(log));
        const auto info = Lines(ReadFile((*trashed)[0].info));
        ASSERT_EQ(info.size(), 3u) << "a name splits no line";
        EXPECT_EQ(info[0], "[Trash Info]");
        ASSERT_TRUE(info[1].starts_with("Path="));
        EXPECT_EQ(PercentDecoded(info[1].substr(5)), log.native());
        EXPECT_TRUE(info[2].starts_with("DeletionDate="));
        EXPECT_EQ(ReadFile((*trashed)[0].trashed), "contents of " + name);

        ASSERT_TRUE(RestoreFromTrash(*trashed));
        EXPECT_EQ(ReadFile(log), "contents of " + name);
        EXPECT_FALSE(fs::exists((*trashed)[0].info));
    }
}

// A hidden log would come back from the trash hidden, and the Interpreter would never offer it.
TEST_F(SystemTrash, AHiddenLogIsMadeNormalBeforeItGoes)
{
    const fs::path log = logs / "Hidden.ld";
    WriteFile(log);
    ASSERT_TRUE(platform::SetHidden(log)) << "the temporary folder's file system keeps no hidden mark";

    const auto trashed = TrashTogether({log});

    ASSERT_TRUE(trashed.has_value());
    EXPECT_EQ(test::DosAttributeText((*trashed)[0].trashed), std::nullopt);
    ASSERT_TRUE(RestoreFromTrash(*trashed));
    ASSERT_EQ(platform::ListLogFiles(logs).size(), 1u);
    EXPECT_EQ(platform::ListLogFiles(logs)[0].attributes, 0u);
}

TEST_F(SystemTrash, FilesGoTogetherOrNotAtAll)
{
    WriteFile(logs / "a.ld", "a");
    fs::create_directories(logs / "b.ld" / "inside");

    EXPECT_FALSE(MoveToSystemTrash({logs / "a.ld", logs / "b.ld"}));

    EXPECT_EQ(ReadFile(logs / "a.ld"), "a");
    EXPECT_TRUE(fs::exists(logs / "b.ld" / "inside"));
    EXPECT_TRUE(InfoFiles(homeTrash()).empty());
    EXPECT_FALSE(MoveToSystemTrash({}));
}

TEST_F(SystemTrash, RestoringNeverReplacesAFileThatTookTheName)
{
    WriteFile(logs / "a.ld", "old");
    const auto trashed = TrashTogether({logs / "a.ld"});
    ASSERT_TRUE(trashed.has_value());
    WriteFile(logs / "a.ld", "new");

    EXPECT_FALSE(RestoreFromTrash(*trashed));

    EXPECT_EQ(ReadFile(logs / "a.ld"), "new");
    EXPECT_EQ(ReadFile((*trashed)[0].trashed), "old");
    EXPECT_TRUE(fs::exists((*trashed)[0].info));
}

// The info file's name is the log's name and ".trashinfo": past 255 bytes no folder takes it.
TEST_F(SystemTrash, ANameTooLongForAnInfoFileStaysAtOnce)
{
    for (std::size_t length : {246u, 250u, 255u}) {
        const fs::path log = logs / (std::string(length - 3, 'n') + ".ld");
        WriteFile(log, "long");

        EXPECT_FALSE(MoveToSystemTrash({log})) << length;

        EXPECT_EQ(ReadFile(log), "long");
    }
    EXPECT_TRUE(InfoFiles(homeTrash()).empty());
}

// Read-only for root too: a read-only mount where root may mount, the permissions otherwise.
TEST_F(SystemTrash, AnInfoFolderThatCannotBeWrittenLeavesTheLogAtOnce)
{
    WriteFile(logs / "a.ld", "a");
    ASSERT_TRUE(MoveToSystemTrash({logs / "a.ld"})) << "the trash and its info folder are made";
    WriteFile(logs / "b.ld", "b");
    const fs::path info = homeTrash() / "info";
    const bool readOnlyMount = geteuid() == 0 &&
                               mount(info.c_str(), info.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                               mount(nullptr, info.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (!readOnlyMount)
        fs::permissions(info, fs::perms::owner_read | fs::perms::owner_exec);

    const bool moved = MoveToSystemTrash({logs / "b.ld"});

    if (readOnlyMount)
        umount2(info.c_str(), MNT_DETACH);
    fs::permissions(info, fs::perms::owner_all);
    EXPECT_FALSE(moved);
    EXPECT_EQ(ReadFile(logs / "b.ld"), "b");
    EXPECT_EQ(InfoFiles(homeTrash()).size(), 1u);
}

// A disk of its own (an ext4 image, which only root may mount), as a second drive for the games.
class LoopDisk {
public:
    explicit LoopDisk(const fs::path& where) : where_(where)
    {
        const fs::path image = where.native() + ".img";
        fs::create_directories(where);
        const std::string make = "truncate -s 16M '" + image.native() + "' && mkfs.ext4 -q -F '" + image.native() +
                                 "' >/dev/null 2>&1 && mount -o loop '" + image.native() + "' '" + where.native() + "'";
        mounted_ = geteuid() == 0 && std::system(make.c_str()) == 0;
    }
    ~LoopDisk()
    {
        if (mounted_)
            umount2(where_.c_str(), MNT_DETACH);
    }
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;

    bool mounted() const { return mounted_; }

private:
    fs::path where_;
    bool mounted_ = false;
};

// Off the home's disk a log goes to the trash at the top of its own disk, whose info file names it
// from that top, and it comes back from there.
TEST_F(SystemTrash, ALogOnAnotherDiskGoesToThatDisksTrashAndComesBack)
{
    const fs::path top = home.path() / "disk";
    const LoopDisk disk(top);
    if (!disk.mounted())
        GTEST_SKIP() << "only root mounts a disk of the test's own";
    fs::create_directories(top / "logs");
    WriteFile(top / "logs" / "a.ld", "on the other disk");

    const auto trashed = TrashTogether({top / "logs" / "a.ld"});

    ASSERT_TRUE(trashed.has_value());
    EXPECT_EQ((*trashed)[0].trashed.parent_path().parent_path(), top / (".Trash-" + std::to_string(getuid())));
    const auto info = Lines(ReadFile((*trashed)[0].info));
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[1], "Path=logs/a.ld");
    ASSERT_TRUE(RestoreFromTrash(*trashed));
    EXPECT_EQ(ReadFile(top / "logs" / "a.ld"), "on the other disk");
}

// As a trash writer that trusts its writes leaves it on a full disk: the file moved, its info
// file empty. No file manager could give it back, so it goes back at once.
platform::posix::FileCalls TrashWithEmptyInfo(const fs::path& trash)
{
    auto calls = platform::posix::SystemFileCalls();
    calls.trash = [trash](const char* path) {
        fs::create_directories(trash / "info");
        fs::create_directories(trash / "files");
        const fs::path name = fs::path(path).filename();
        std::ofstream(trash / "info" / (name.native() + ".trashinfo"));
        return std::rename(path, (trash / "files" / name).c_str());
    };
    return calls;
}

platform::posix::FileCalls TrashOnAFullDisk()
{
    auto calls = platform::posix::SystemFileCalls();
    calls.trash = [](const char*) {
        errno = ENOSPC;
        return -1;
    };
    return calls;
}

TEST_F(SystemTrash, ALogWhoseInfoFileNamesNothingComesBack)
{
    WriteFile(logs / "a.ld", "a");
    const test::ScopedFileCalls emptyInfo{TrashWithEmptyInfo(homeTrash())};

    EXPECT_FALSE(MoveToSystemTrash({logs / "a.ld"}));

    EXPECT_EQ(ReadFile(logs / "a.ld"), "a");
    EXPECT_TRUE(InfoFiles(homeTrash()).empty());
    EXPECT_TRUE(fs::is_empty(homeTrash() / "files"));
}

TEST_F(SystemTrash, ATrashWithoutRoomLeavesTheLog)
{
    WriteFile(logs / "a.ld", "a");
    const test::ScopedFileCalls full{TrashOnAFullDisk()};

    EXPECT_FALSE(MoveToSystemTrash({logs / "a.ld"}));

    EXPECT_EQ(ReadFile(logs / "a.ld"), "a");
}

// Logs on a full disk, once with the home (and its trash) on that disk, once with the trash at
// the disk's top. Where the test may not mount a small disk (not root), a trash that reports the
// full disk stands in for it.
class FullDisk : public ::testing::TestWithParam<bool> {};

TEST_P(FullDisk, ADeleteOnAFullDiskLeavesEveryLogAndNoEmptyInfoFile)
{
    const bool homeOnTheDisk = GetParam();
    test::TempFolder root;
    const SmallDisk disk(root.path() / "disk");
    PlaceHome(homeOnTheDisk ? root.path() / "disk" / "home" : root.path() / "home");
    const fs::path logs = root.path() / "disk" / "logs";
    fs::create_directories(logs);
    for (const char* name : {"a.ld", "b.ld"})
        WriteFile(logs / name, std::string(name) + std::string(20000, 'x'));
    std::optional<test::ScopedFileCalls> actedOut;
    if (disk.mounted())
        disk.Fill();
    else
        actedOut.emplace(TrashOnAFullDisk());

    EXPECT_FALSE(MoveToSystemTrash({logs / "a.ld"}));
    EXPECT_FALSE(MoveToSystemTrash({logs / "b.ld"}));

    for (const char* name : {"a.ld", "b.ld"})
        EXPECT_EQ(ReadFile(logs / name), std::string(name) + std::string(20000, 'x'));
    for (const auto& info : InfoFiles(root.path()))
        EXPECT_GT(fs::file_size(info), 0u) << info;
}

INSTANTIATE_TEST_SUITE_P(HomeOrTop, FullDisk, ::testing::Bool());

}  // namespace
}  // namespace lw
