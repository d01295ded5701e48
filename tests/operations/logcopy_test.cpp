/*
 * Checks CopyLogInto, which copies a log and its .ldx sidecar into another folder without
 * replacing what is there. Each test fills a source and a target folder, copies one log by name,
 * then compares the reported outcome and name with a full snapshot of the target, so stray or
 * altered files are caught too. A table of starting states covers the choice of a free name, and
 * the last test makes the target refuse the copy part way or from the start.
 */
#include "operations/logcopy.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace lw::operations {
namespace {

namespace fs = std::filesystem;
using Contents = std::map<std::string, std::string>;

// The temporary stream is destroyed at the end of the statement, so the bytes are in the file
// before the next line runs. Binary mode keeps them unchanged on Windows.
void Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every file of folder (hidden ones too) by name, with its bytes.
Contents FilesOf(const fs::path& folder)
{
    Contents contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        contents[entry.path().filename().string()] = bytes.str();
    }
    return contents;
}

// Spa.ld has a sidecar and Monza.ld has none, so both kinds of log are at hand; the target starts
// empty.
class LogCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(logs);
        fs::create_directory(target);
        Write(logs / "Spa.ld", "spa log");
        Write(logs / "Spa.ldx", "spa laps");
        Write(logs / "Monza.ld", "monza log");
    }

    test::TempFolder root;
    const fs::path logs = root.path() / "logs";
    const fs::path target = root.path() / "motec";
};

TEST_F(LogCopy, CopiesTheLogWithItsSidecarAndKeepsItsTime)
{
    // Forty days back, so a copy stamped with the current time would miss the two-second tolerance
    // by far.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    fs::last_write_time(logs / "Spa.ld", stamp);

    const CopyResult result = CopyLogInto(logs, "Spa.ld", target);

    EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    EXPECT_EQ(result.copiedAs, fs::path("Spa.ld"));
    EXPECT_EQ(FilesOf(target), (Contents{{"Spa.ld", "spa log"}, {"Spa.ldx", "spa laps"}}));
    // Within the system's resolution of file times.
    EXPECT_LT(std::chrono::abs(fs::last_write_time(target / "Spa.ld") - stamp), std::chrono::seconds(2));
    EXPECT_EQ(CopyLogInto(logs, "Monza.ld", target).outcome, CopyOutcome::Copied);
    // Spa.ld and its sidecar make two files; Monza.ld adds only itself, since a missing sidecar is
    // no failure.
    EXPECT_EQ(FilesOf(target).size(), 3u);
}

// What lies in the target folder beforehand, and what the copy of Spa.ld with its sidecar leaves there.
struct PlaceCase {
    const char* what;
    Contents before;
    CopyOutcome outcome;
    // The log's file name within the target, without the folder; the sidecar takes the same stem.
    const char* copiedAs;
    Contents after;
};

class LogCopyPlaces : public LogCopy, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LogCopyPlaces, NeverReplacesAFile)
{
    for (const auto& [name, bytes] : GetParam().before)
        Write(target / name, bytes);

    const CopyResult result = CopyLogInto(logs, "Spa.ld", target);

    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_EQ(result.copiedAs, fs::path(GetParam().copiedAs));
    EXPECT_EQ(FilesOf(target), GetParam().after);
}

// Log and sidecar share one number, starting at (2). In other_sidecar the name Spa.ld is free, but
// Spa.ldx holds other bytes, so the pair moves to "Spa (2)". In numbered_same the search stops at
// (2) because both files there already match. In sidecar_missing the log matches and only its
// sidecar is added, which counts as Copied. The row's label becomes part of the test name, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Copy, LogCopyPlaces, ::testing::Values(
    PlaceCase{"same_bytes", {{"Spa.ld", "spa log"}, {"Spa.ldx", "spa laps"}}, CopyOutcome::AlreadyThere, "Spa.ld",
              {{"Spa.ld", "spa log"}, {"Spa.ldx", "spa laps"}}},
    PlaceCase{"other_log", {{"Spa.ld", "another"}}, CopyOutcome::Copied, "Spa (2).ld",
              {{"Spa.ld", "another"}, {"Spa (2).ld", "spa log"}, {"Spa (2).ldx", "spa laps"}}},
    PlaceCase{"other_sidecar", {{"Spa.ldx", "other laps"}}, CopyOutcome::Copied, "Spa (2).ld",
              {{"Spa.ldx", "other laps"}, {"Spa (2).ld", "spa log"}, {"Spa (2).ldx", "spa laps"}}},
    PlaceCase{"numbered_taken", {{"Spa.ld", "another"}, {"Spa (2).ld", "a third"}}, CopyOutcome::Copied, "Spa (3).ld",
              {{"Spa.ld", "another"}, {"Spa (2).ld", "a third"}, {"Spa (3).ld", "spa log"}, {"Spa (3).ldx", "spa laps"}}},
    PlaceCase{"numbered_same", {{"Spa.ld", "another"}, {"Spa (2).ld", "spa log"}, {"Spa (2).ldx", "spa laps"}},
              CopyOutcome::AlreadyThere, "Spa (2).ld",
              {{"Spa.ld", "another"}, {"Spa (2).ld", "spa log"}, {"Spa (2).ldx", "spa laps"}}},
    PlaceCase{"sidecar_missing", {{"Spa.ld", "spa log"}}, CopyOutcome::Copied, "Spa.ld",
              {{"Spa.ld", "spa log"}, {"Spa.ldx", "spa laps"}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LogCopy, AVanishedLogOrAMissingFolderFailsAndWritesNothing)
{
    EXPECT_EQ(CopyLogInto(logs, "Gone.ld", target).outcome, CopyOutcome::Failed);
    EXPECT_EQ(CopyLogInto(logs, "Spa.ld", root.path() / "nowhere").outcome, CopyOutcome::Failed);
    EXPECT_TRUE(FilesOf(target).empty());
    // A missing target folder is reported as a failure, not created.
    EXPECT_FALSE(fs::exists(root.path() / "nowhere"));
}

#ifndef _WIN32
// A folder the copy cannot finish in: a full small file system where this process may mount one,
// else a folder it may not write.
class FullTarget {
public:
    explicit FullTarget(const fs::path& folder) : folder_(folder)
    {
        // Mounting may be refused even to root, for instance in a container; the else branch then
        // serves instead.
        if (geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") == 0) {
            mounted_ = true;
            // Takes 12 of the 16 KiB, so a log of 64 KiB cannot fit.
            Write(folder / "filler", std::string(12 * 1024, 'x'));
        } else {
            // Read and execute stay, so FilesOf can still list the folder.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
    // Undoes whichever step the constructor took, so that the folder can be removed afterwards.
    ~FullTarget()
    {
        if (mounted_)
            umount(folder_.c_str());
        else
            fs::permissions(folder_, fs::perms::owner_all);
    }
    bool mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(LogCopy, AFullOrUnwritableFolderLeavesNoHalfWrittenFile)
{
    Write(logs / "Big.ld", std::string(64 * 1024, 'b'));
    // A local object, so it is destroyed before the fixture's temporary root, which must not be
    // cleaned up while still mounted or locked.
    FullTarget full(target);
    // Taken after the target was prepared, so the filler file counts as present beforehand.
    const Contents before = FilesOf(target);

    const CopyResult result = CopyLogInto(logs, "Big.ld", target);

    EXPECT_EQ(result.outcome, CopyOutcome::Failed);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(FilesOf(target), before) << (full.mounted() ? "on a full tmpfs" : "in a read-only folder");
}
#endif

}  // namespace
}  // namespace lw::operations
