// The journal of hidden logs: its format, and a replay that restores only what a journal safely
// names inside its folder. Built for Linux and for Windows, where it runs under Wine.
#include "operations/hiddenjournal.h"

#include "operations/fileoperations.h"
#include "platform/platform.h"
#include "hidingcheck.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace lw::operations {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const Path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Hidden or not, as the folder listing reports it; nothing when the file is not listed.
std::map<Path::string_type, bool> HiddenByName(const Path& folder)
{
    std::map<Path::string_type, bool> hidden;
    for (const auto& file : platform::ListLogFiles(folder))
        hidden[file.name.native()] = (file.attributes & platform::Hidden) != 0;
    return hidden;
}

TEST(HiddenJournalFormat, NamesOfAnyBytesComeBackExactly)
{
    const HiddenJournal journal{fs::current_path() / "log folder",
                                {"plain.ld", "with\nnewline.ld", "12:3\n4:.ld", "  spaced .ld", "\xc3\xa9t\xc3\xa9.ld"}};
    const std::string bytes = FormatHiddenJournal(journal);
    const HiddenJournal read = ParseHiddenJournal(bytes);
    EXPECT_EQ(read.folder, journal.folder);
    EXPECT_EQ(read.names, journal.names);
}

// A journal cut anywhere gives back the folder and exactly the names that are whole.
TEST(HiddenJournalFormat, ACutJournalGivesTheWholeRecordsBeforeTheCut)
{
    const HiddenJournal journal{fs::current_path(), {"first.ld", "second.ld", "third.ld"}};
    const std::string bytes = FormatHiddenJournal(journal);
    // Where each record ends: the folder's, then the first and the second name's.
    const auto endOf = [&journal](std::size_t names) {
        return FormatHiddenJournal({journal.folder, {journal.names.begin(), journal.names.begin() + names}}).size();
    };
    struct Cut {
        std::size_t length;
        std::size_t names;
        bool folder;
    };
    const Cut cuts[] = {
        {0, 0, false},
        {10, 0, false},              // in the first line
        {endOf(0) - 3, 0, false},    // in the folder
        {endOf(0) - 1, 0, false},    // the folder's closing newline is missing
        {endOf(0), 0, true},
        {endOf(1) - 1, 0, true},
        {endOf(1), 1, true},
        {endOf(2) - 4, 1, true},     // in the middle of a name
        {bytes.size(), 3, true},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.length);
        const HiddenJournal read = ParseHiddenJournal(std::string_view(bytes).substr(0, cut.length));
        EXPECT_EQ(!read.folder.empty(), cut.folder);
        EXPECT_EQ(read.names, std::vector<Path>(journal.names.begin(), journal.names.begin() + cut.names));
    }
}

// A record whose length is not a plain count of the bytes that follow ends the reading there.
TEST(HiddenJournalFormat, ADamagedLengthEndsTheReading)
{
    const std::string good = FormatHiddenJournal({fs::current_path(), {"a.ld"}});
    for (const std::string& damaged : {std::string("x:b.ld\n"), std::string(":b.ld\n"), std::string("99:b.ld\n"),
                                       std::string("-4:b.ld\n"), std::string("+4:b.ld\n"), std::string("3:b.ld\n"),
                                       std::string("0000000004:b.ld\n")}) {
        SCOPED_TRACE(damaged);
        const HiddenJournal read = ParseHiddenJournal(good + damaged + "4:c.ld\n");
        EXPECT_EQ(read.folder, fs::current_path());
        EXPECT_EQ(read.names, std::vector<Path>{"a.ld"});
    }
}

class ReplayingTheJournal : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(logs / "sub");
        for (const Path& file : {logs / "a.ld", logs / "b.ld", logs / "sub" / "inner.ld", root.path() / "outside.ld"}) {
            WriteBytes(file, "log");
            if (!platform::SetHidden(file))
                LW_CANNOT_TEST_HIDING("the temporary folder's file system keeps no hidden mark");
        }
    }

    // Every log of the test starts hidden; the map tells which a replay should have made normal.
    void ExpectNormal(const std::map<std::string, bool>& normal) const
    {
        const auto inFolder = HiddenByName(logs);
        const auto inSub = HiddenByName(logs / "sub");
        const auto outside = HiddenByName(root.path());
        EXPECT_EQ(!inFolder.at(Path("a.ld").native()), normal.at("a.ld"));
        EXPECT_EQ(!inFolder.at(Path("b.ld").native()), normal.at("b.ld"));
        EXPECT_TRUE(inSub.at(Path("inner.ld").native())) << "a file in a subfolder was touched";
        EXPECT_TRUE(outside.at(Path("outside.ld").native())) << "a file outside the folder was touched";
    }

    test::TempFolder root;
    const Path logs = root.path() / "logs";
    const Path journalFile = root.path() / "hidden-logs.journal";
};

// A new journal takes the place of an old one whole.
TEST_F(ReplayingTheJournal, AWholeJournalRestoresEveryLogItNamesAndGoes)
{
    ASSERT_TRUE(WriteHiddenJournal(journalFile, {root.path(), {"outside.ld"}}));
    ASSERT_TRUE(WriteHiddenJournal(journalFile, {logs, {"a.ld", "b.ld", "gone.ld"}}));
    std::ifstream in(journalFile, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    EXPECT_EQ(written, FormatHiddenJournal({logs, {"a.ld", "b.ld", "gone.ld"}}));

    ReplayHiddenJournal(journalFile);

    ExpectNormal({{"a.ld", true}, {"b.ld", true}});
    EXPECT_FALSE(fs::exists(journalFile));
}

// A log's sidecar was hidden with it and comes back with it.
TEST_F(ReplayingTheJournal, ASidecarComesBackWithItsLog)
{
    WriteBytes(logs / "a.ldx", "beacons");
    WriteBytes(logs / "b.ldx", "beacons");
    ASSERT_TRUE(platform::SetHidden(logs / "a.ldx"));
    ASSERT_TRUE(platform::SetHidden(logs / "b.ldx"));
    ASSERT_TRUE(WriteHiddenJournal(journalFile, {logs, {"a.ld"}}));
    ReplayHiddenJournal(journalFile);
    // The listing gives logs only: the sidecars are looked at under a log's name, which a rename
    // gives them with their attributes.
    ASSERT_TRUE(platform::RenameNoReplace(logs / "a.ldx", logs / "a sidecar.ld"));
    ASSERT_TRUE(platform::RenameNoReplace(logs / "b.ldx", logs / "b sidecar.ld"));
    const auto hidden = HiddenByName(logs);
    EXPECT_FALSE(hidden.at(Path("a sidecar.ld").native()));
    EXPECT_TRUE(hidden.at(Path("b sidecar.ld").native()));
}

TEST_F(ReplayingTheJournal, NoJournalTouchesNothing)
{
    ReplayHiddenJournal(journalFile);
    ReplayHiddenJournal({});
    ExpectNormal({{"a.ld", false}, {"b.ld", false}});
}

#ifndef _WIN32
// A link in the folder that points outside it is no log of the folder: its target stays hidden.
TEST_F(ReplayingTheJournal, ALinkInTheFolderIsNotFollowedOutOfIt)
{
    fs::create_symlink(root.path() / "outside.ld", logs / "link.ld");
    ASSERT_TRUE(WriteHiddenJournal(journalFile, {logs, {"link.ld", "a.ld"}}));

    ReplayHiddenJournal(journalFile);

    ExpectNormal({{"a.ld", true}, {"b.ld", false}});
    EXPECT_FALSE(fs::exists(journalFile));
}

// A FIFO in the journal's place (left by anything at all) is no journal: the start neither waits
// for a writer nor reads it, and it goes.
TEST_F(ReplayingTheJournal, AFifoInTheJournalsPlaceDoesNotHoldUpTheStart)
{
    ASSERT_EQ(mkfifo(journalFile.c_str(), 0600), 0);
    auto replay = std::async(std::launch::async, [this] { return ReplayHiddenJournal(journalFile); });

    const bool returned = replay.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!returned) {
        // A writer that opens and closes lets the waiting replay go, so that the test ends.
        const int writer = open(journalFile.c_str(), O_WRONLY | O_NONBLOCK);
        close(writer);
    }
    ASSERT_TRUE(returned) << "the replay waited on the FIFO";
    EXPECT_TRUE(replay.get());
    EXPECT_FALSE(fs::exists(fs::symlink_status(journalFile)));
    ExpectNormal({{"a.ld", false}, {"b.ld", false}});
}
#endif

struct DamagedJournal {
    const char* what;
    std::function<std::string(const Path& logs, const Path& root)> bytes;
    bool aNormal;
    bool bNormal;
};

void PrintTo(const DamagedJournal& c, std::ostream* out) { *out << c.what; }

class DamagedJournals : public ReplayingTheJournal, public ::testing::WithParamInterface<DamagedJournal> {};

// Each damaged journal restores only what it safely names inside its folder, and is removed.
TEST_P(DamagedJournals, RestoreOnlyWhatTheyNameSafelyAndGo)
{
    WriteBytes(journalFile, GetParam().bytes(logs, root.path()));

    ReplayHiddenJournal(journalFile);

    ExpectNormal({{"a.ld", GetParam().aNormal}, {"b.ld", GetParam().bNormal}});
    EXPECT_FALSE(fs::exists(journalFile));
}

std::string Cut(const std::string& bytes, std::size_t dropped)
{
    return bytes.substr(0, bytes.size() - dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Journal, DamagedJournals,
    ::testing::Values(
        DamagedJournal{"empty", [](const Path&, const Path&) { return std::string(); }, false, false},
        DamagedJournal{"not_a_journal",
                       [](const Path&, const Path&) { return std::string("a.ld\nb.ld\n"); }, false, false},
        DamagedJournal{"truncated_mid_name",
                       [](const Path& logs, const Path&) {
                           return Cut(FormatHiddenJournal({logs, {"a.ld", "b.ld"}}), 3);
                       },
                       true, false},
        DamagedJournal{"names_that_reach_out",
                       [](const Path& logs, const Path&) {
                           return FormatHiddenJournal(
                               {logs, {"../outside.ld", "sub/inner.ld", "..", ".", "", Path(logs / "b.ld"), "a.ld"}});
                       },
                       true, false},
#ifdef _WIN32
        DamagedJournal{"names_with_windows_separators",
                       [](const Path& logs, const Path&) {
                           return FormatHiddenJournal({logs, {"..\\outside.ld", "sub\\inner.ld", "C:b.ld", "a.ld"}});
                       },
                       true, false},
#endif
        DamagedJournal{"a_folder_that_is_gone",
                       [](const Path& logs, const Path&) {
                           return FormatHiddenJournal({logs / "gone", {"a.ld", "b.ld", "../a.ld"}});
                       },
                       false, false},
        DamagedJournal{"a_relative_folder",
                       [](const Path& logs, const Path&) {
                           return FormatHiddenJournal({logs.filename(), {"a.ld", "b.ld"}});
                       },
                       false, false},
        DamagedJournal{"the_parent_folder_naming_a_subfolder_log",
                       [](const Path&, const Path& root) {
                           return FormatHiddenJournal({root, {"logs/a.ld", "outside.ld/.."}});
                       },
                       false, false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace lw::operations
