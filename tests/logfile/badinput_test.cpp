// Damaged, truncated and hostile logs: every reader must come back with a calm answer,
// reading nothing that lies outside the file.
#include "logfile/lapanalysis.h"
#include "logfixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lw {
namespace {

using sample::SampleLog;
using test::Bytes;
using test::WrittenLog;

constexpr std::uint32_t P = 9000;
constexpr std::uint32_t F = P + 32;

SampleLog LapLog(std::vector<std::uint32_t> laps)
{
    return sample::WithLapsAt(P, std::move(laps));
}

struct BadTableCase {
    const char* label;
    SampleLog log;
    LapOutcome listingOutcome;
    double entryCount;
    std::vector<std::uint32_t> listed;
    int goodLaps;
    std::optional<std::uint32_t> best;
};

// Test names and failure messages show the case by its label.
void PrintTo(const BadTableCase& c, std::ostream* out) { *out << c.label; }

std::vector<BadTableCase> BadTables()
{
    constexpr std::uint32_t FourHundredMegabytes = 400u << 20;
    return {
        {"LastFarBeyondTheFile", WithTable(LapLog({95000, 94000, 96000}), F, F + FourHundredMegabytes),
         LapOutcome::LapsRead, FourHundredMegabytes / 4.0 + 1, {95000, 94000, 96000}, 3, 94000},
        {"LastAtTheTopOfTheRange", WithTable(LapLog({95000}), F, 0xFFFFFFFFu),
         LapOutcome::LapsRead, (0xFFFFFFFFu - F) / 4.0 + 1, {95000}, 1, 95000},
        {"FirstAtTheTopOfTheRange", WithTable(LapLog({}), 0xFFFFFFF0u, 0xFFFFFFFCu),
         LapOutcome::LapsRead, 4, {}, 0, std::nullopt},
        {"FirstWithTopBitLastZero", WithTable(LapLog({}), 0x80000000u, 0),
         LapOutcome::LapsRead, -2147483648.0 / 4 + 1, {}, 0, std::nullopt},
        {"FirstPastTheEnd", WithTable(LapLog({}), 50000, 50400),
         LapOutcome::LapsRead, 101, {}, 0, std::nullopt},
        // An entry that starts inside the file and runs past its end is completed with zeros.
        {"EntryCutByTheEnd", Patched(Sized(WithTable(LapLog({}), 9998, 10398), 10000), 9998, "\x50\xC3"),
         LapOutcome::LapsRead, 101, {50000}, 1, 50000},
        {"CutInsideTheTable", Sized(LapLog({95000, 94000, 93000}), F + 6),
         LapOutcome::LapsRead, 3, {95000, 94000 & 0xFFFF}, 1, 95000},
        {"CutInsideTheBlock", Sized(LapLog({95000}), P + 6),
         LapOutcome::NoMotecInfo, 0, {}, 999, std::nullopt},
        {"CutInsideTheSignature", Sized(LapLog({95000}), P + 20),
         LapOutcome::NoMotecInfo, 0, {}, 999, std::nullopt},
    };
}

class BadTableTest : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(BadTableTest, ReadsOnlyWhatTheFileHolds)
{
    const BadTableCase& c = GetParam();
    const WrittenLog written(c.log);
    const LapSummary listing = ListLaps(written.file(), written.header());
    EXPECT_EQ(listing.outcome, c.listingOutcome);
    EXPECT_EQ(listing.entryCount, c.entryCount);
    std::vector<std::uint32_t> times;
    for (const Lap& lap : listing.laps)
        times.push_back(lap.timeMs);
    EXPECT_EQ(times, c.listed);
    EXPECT_EQ(CountGoodLaps(written.file(), written.header()), c.goodLaps);
    if (c.listingOutcome == LapOutcome::LapsRead) {
        EXPECT_EQ(FindBestLap(written.file(), written.header()).bestLap, c.best);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, ::testing::ValuesIn(BadTables()),
                         [](const auto& info) { return std::string(info.param.label); });

// Without the signature the best lap is still looked for, in whatever the pointers give.
TEST(BadInputTest, BestLapOfABlockCutShortReadsZeros)
{
    SampleLog log = LapLog({95000});
    log.fileSize = P + 6;  // F whole, L half there
    const WrittenLog written(log);
    const LapSummary best = FindBestLap(written.file(), written.header());
    EXPECT_EQ(best.outcome, LapOutcome::LapsRead);
    EXPECT_EQ(best.entryCount, (0.0 + (F & 0xFFFF) - F) / 4 + 1);
    EXPECT_FALSE(best.bestLap);
}

struct ShortFileCase {
    const char* label;
    SampleLog log;
};

void PrintTo(const ShortFileCase& c, std::ostream* out) { *out << c.label; }

class ShortFileTest : public ::testing::TestWithParam<ShortFileCase> {};

TEST_P(ShortFileTest, EveryReaderAnswers)
{
    const WrittenLog written(GetParam().log);
    const LogHeader& header = written.header();
    const EventTexts texts = ReadEventTexts(written.file(), header.eventPointer());
    EXPECT_EQ(texts.round, "");
    EXPECT_EQ(texts.weather, "");
    EXPECT_EQ(ReadSetupText(written.file(), header.eventPointer()), "");
    EXPECT_NE(ListLaps(written.file(), header).outcome, LapOutcome::LapsRead);
    EXPECT_FALSE(FindBestLap(written.file(), header).bestLap);
    const int count = CountGoodLaps(written.file(), header);
    EXPECT_TRUE(count == 0 || count == 999) << count;
}

INSTANTIATE_TEST_SUITE_P(Files, ShortFileTest, ::testing::Values(
    ShortFileCase{"Empty", Sized(SampleLog{}, 0)},
    ShortFileCase{"MarkerOnly", Sized(SampleLog{}, 1)},
    ShortFileCase{"PointersOnly", Sized(SampleLog{}, 40)},
    ShortFileCase{"HalfAHeader", Sized(SampleLog{}, 900)},
    ShortFileCase{"PointersPastTheEnd", Patched(Patched(SampleLog{}, 20, "\xFF\xFF\xFF"), 36, "\xFF\xFF\xFF")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BadInputTest, HeaderOfAShortFileEndsWithTheFile)
{
    SampleLog log;
    log.name = "Marco Rossi";
    log.fileSize = ld::NameField.offset + 5;
    const WrittenLog written(log);
    EXPECT_TRUE(written.header().hasMarker());
    EXPECT_EQ(written.header().name(), "Marco");
    EXPECT_EQ(written.header().venue(), "");
    EXPECT_EQ(written.header().setup(), "");
}

TEST(BadInputTest, EventTextsCutByTheEnd)
{
    SampleLog log;
    log.event = sample::EventBlock{2000, "Round 7", "Qualify", "Clear"};
    log.fileSize = 2000 + 64 + 4;
    const WrittenLog written(log);
    const EventTexts texts = ReadEventTexts(written.file(), 2000);
    EXPECT_EQ(texts.round, "Round 7");
    EXPECT_EQ(texts.session, "Qual");
    EXPECT_EQ(texts.weather, "");
}

TEST(BadInputTest, LogTextNearTheEndOfTheOffsetRange)
{
    const WrittenLog written(SampleLog{});
    EXPECT_EQ(ReadLogText(written.file(), 0xFFFFFFFFu, 0xFFFFFFFFu), "");
    EXPECT_EQ(ReadLogUInt32(written.file(), 0xFFFFFFFFFFFFFFF0ull), 0u);
    EXPECT_FALSE(HasInterpreterSignature(written.file(), 0xFFFFFFFFu, 901));
}

}  // namespace
}  // namespace lw
