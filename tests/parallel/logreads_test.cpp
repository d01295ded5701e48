// The reads of many logs on the parallel map give what plain serial reads of the same files give,
// through the platform layer in use (under Wine: the Windows layer).
#include "damagedlogs.h"
#include "parallel/logreads.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace lw::parallel {
namespace {

using platform::ListedFile;

constexpr int DemoLogs = 300;
constexpr int HiddenLogs = 40;

class LogReadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample::WriteDemoFolder(folder_.path(), DemoLogs);
        sample::WriteDamagedLogs(folder_.path());
        candidates_ = platform::ListLogCandidates(folder_.withSeparator());
    }

    void TearDown() override { SetBeforeLogRead({}); }

    // Every few logs wait a little, so that the threads finish out of order.
    static void Shuffle()
    {
        SetBeforeLogRead([](const std::filesystem::path& path) {
            if (path.native().size() % 3 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        });
    }

    std::filesystem::path pathOf(const ListedFile& file) const { return folder_.withSeparator().native() + file.name.native(); }

    test::TempFolder folder_;
    std::vector<ListedFile> candidates_;
};

TEST_F(LogReadsTest, LoadReadsWhatASerialReadDoesAndShowsHiddenLogs)
{
    ASSERT_EQ(candidates_.size(), DemoLogs + sample::DamagedLogs().size());
    for (int i = 0; i < HiddenLogs; ++i)
        ASSERT_TRUE(platform::SetHidden(pathOf(candidates_[static_cast<std::size_t>(i) * 7])));
    Shuffle();
    MapControl control;
    const auto parallel = ReadListedLogs(folder_.withSeparator(), platform::ListLogCandidates(folder_.withSeparator()), control);
    SetBeforeLogRead({});
    ASSERT_TRUE(parallel);
    for (const ListedFile& file : platform::ListLogFiles(folder_.withSeparator()))
        EXPECT_EQ(file.attributes & platform::Hidden, 0u) << file.name;

    ASSERT_EQ(parallel->size(), candidates_.size());
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const LogFacts serial = ReadListedLog(folder_.withSeparator(), candidates_[i]);
        EXPECT_TRUE(serial.listed);
        EXPECT_EQ((*parallel)[i], serial) << candidates_[i].name;
    }
    EXPECT_EQ(control.done.load(), candidates_.size());
}

TEST_F(LogReadsTest, LapSummariesAreThoseOfASerialRead)
{
    std::vector<std::filesystem::path> names;
    for (const ListedFile& file : candidates_)
        names.push_back(file.name);
    names.push_back("vanished before the command.ld");
    Shuffle();
    MapControl control;
    const auto best = ReadLapSummaries(folder_.withSeparator(), names, LapUse::BestLap, control);
    MapControl countControl;
    const auto counts = ReadLapSummaries(folder_.withSeparator(), names, LapUse::GoodLapCount, countControl);
    ASSERT_TRUE(best && counts);
    ASSERT_EQ(best->size(), names.size());
    ASSERT_EQ(counts->size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const LogFile file(folder_.withSeparator().native() + names[i].native());
        const LogHeader header = ReadLogHeader(file);
        const LapSummary serial = FindBestLap(file, header);
        EXPECT_EQ((*best)[i].outcome, serial.outcome) << names[i];
        EXPECT_EQ((*best)[i].bestLap, serial.bestLap) << names[i];
        EXPECT_EQ((*best)[i].entryCount, serial.entryCount) << names[i];
        EXPECT_EQ((*counts)[i].goodLapCount, CountGoodLaps(file, header)) << names[i];
    }
}

// A log that goes, or is written anew, just before its read is read as it then is: the one gone
// gives its name alone, the new one its new facts.
TEST_F(LogReadsTest, ALogChangedJustBeforeItsReadIsReadAsItIsThen)
{
    sample::SampleLog replacement;
    replacement.venue = "Anderstorp";
    const auto vanishing = pathOf(candidates_[3]);
    const auto replaced = pathOf(candidates_[5]);
    SetBeforeLogRead([&](const std::filesystem::path& path) {
        if (path == vanishing)
            std::filesystem::remove(path);
        if (path == replaced)
            sample::WriteLog(path, replacement);
    });
    MapControl control;
    const auto facts = ReadListedLogs(folder_.withSeparator(), candidates_, control);
    ASSERT_TRUE(facts);
    EXPECT_TRUE((*facts)[3].listed);
    EXPECT_FALSE((*facts)[3].hasMarker);
    EXPECT_EQ((*facts)[5].venue, "Anderstorp");
    EXPECT_EQ((*facts)[6], ReadListedLog(folder_.withSeparator(), candidates_[6]));
}

// What the listing named and is gone by the time of its check is no log to list where the check
// looks at the file (Linux); where the listing gave its attributes (Windows), it is a log gone
// before its read: a row with its name alone.
TEST_F(LogReadsTest, ACandidateGoneBeforeItsCheck)
{
    std::filesystem::remove(pathOf(candidates_[0]));
    MapControl control;
    const auto facts = ReadListedLogs(folder_.withSeparator(), candidates_, control);
    ASSERT_TRUE(facts);
#ifdef _WIN32
    EXPECT_TRUE((*facts)[0].listed);
#else
    EXPECT_FALSE((*facts)[0].listed);
#endif
    EXPECT_FALSE((*facts)[0].hasMarker);
    EXPECT_TRUE((*facts)[1].listed);
}

TEST_F(LogReadsTest, ACancelledLoadLeavesTheLogsNotReachedHidden)
{
    for (const ListedFile& file : candidates_)
        ASSERT_TRUE(platform::SetHidden(pathOf(file)));
    MapControl control;
    std::atomic<int> reads{0};
    SetBeforeLogRead([&](const std::filesystem::path&) {
        if (++reads == 10)
            control.cancel();
    });
    EXPECT_FALSE(ReadListedLogs(folder_.withSeparator(), platform::ListLogCandidates(folder_.withSeparator()), control));
    std::size_t stillHidden = 0;
    for (const ListedFile& file : platform::ListLogFiles(folder_.withSeparator()))
        stillHidden += (file.attributes & platform::Hidden) != 0;
    EXPECT_GT(stillHidden, candidates_.size() / 2);
}

}  // namespace
}  // namespace lw::parallel
