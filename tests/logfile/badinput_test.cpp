// Damaged, truncated and hostile logs: every reader must come back with a calm answer,
// reading nothing that lies outside the file.
#include "logfile/lapanalysis.h"
#include "logfixture.h"
#include "reallogs.h"
#include "tempfolder.h"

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

// Writes small logs that are cut short or hold impossible offsets, and checks that the readers
// answer with empty or defined results. WrittenLog puts each sample on disk and supplies the open
// file and its header, which the lap functions take together. The lap tables and the short files
// run as parameterized cases; the remaining tests cover files of another format, fields cut in the
// middle and offsets near the top of their range.
constexpr std::uint32_t P = 9000;
// The first lap time lies 32 bytes after the start of the block, at 9032, and each entry takes 4
// bytes.
constexpr std::uint32_t F = P + 32;

SampleLog LapLog(std::vector<std::uint32_t> laps)
{
    return sample::WithLapsAt(P, std::move(laps));
}

// The outcome applies to the listing and to the best-lap search alike.
struct BadTableCase {
    const char* label;
    SampleLog log;
    LapOutcome listingOutcome;
    // Computed as (L - F) / 4 + 1 and not limited to what can be listed. It can be negative: an F
    // of 0x80000000 with an L of 0 gives -536870911 and an empty list.
    double entryCount;
    std::vector<std::uint32_t> listed;
    int goodLaps;
    std::optional<std::uint32_t> best;
};

// Test names and failure messages show the case by its label.
void PrintTo(const BadTableCase& c, std::ostream* out) { *out << c.label; }

// A table is read only when the block and every entry lie inside the file; a table with no
// entries (L below F) is a table of no laps wherever F points.
std::vector<BadTableCase> BadTables()
{
    // A last entry this far on makes a table of 104857601 entries, nearly all of them beyond the
    // end of the file.
    constexpr std::uint32_t FourHundredMegabytes = 400u << 20;
    // The limit is the end of the last entry, not its start: entries at 9032 and 9036 fit a file
    // of 9040 bytes, while an entry at 9998 in a file of 10000 has only two of its four bytes.
    // Near the top of the range that end does not fit into 32 bits: 0xFFFFFFFC + 4 wraps to 0 and
    // would seem to lie inside the file.
    return {
        {"LastFarBeyondTheFile", WithTable(LapLog({95000, 94000, 96000}), F, F + FourHundredMegabytes),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"LastAtTheTopOfTheRange", WithTable(LapLog({95000}), F, 0xFFFFFFFFu),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"FirstAtTheTopOfTheRange", WithTable(LapLog({}), 0xFFFFFFF0u, 0xFFFFFFFCu),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"FirstWithTopBitLastZero", WithTable(LapLog({}), 0x80000000u, 0),
         LapOutcome::LapsRead, -2147483648.0 / 4 + 1, {}, 0, std::nullopt},
        {"FirstPastTheEnd", WithTable(LapLog({}), 50000, 50400),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"EntryCutByTheEnd", Patched(Sized(WithTable(LapLog({}), 9998, 10398), 10000), 9998, "\x50\xC3"),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"LastEntryEndsWithTheFile", Sized(WithTable(LapLog({95000, 94000}), F, F + 4), F + 8),
         LapOutcome::LapsRead, 2, {95000, 94000}, 2, 94000},
        {"CutInsideTheTable", Sized(LapLog({95000, 94000, 93000}), F + 6),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"CutInsideTheBlock", Sized(LapLog({95000}), P + 6),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"CutInsideTheSignature", Sized(LapLog({95000}), P + 20),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
        {"NoHeaderMarker", Patched(LapLog({95000, 94000}), 0, "<"),
         LapOutcome::NoLapBlock, 0, {}, 0, std::nullopt},
    };
}

class BadTableTest : public ::testing::TestWithParam<BadTableCase> {};

// Four functions read the same table by separate calls, so the case also shows that the combined
// search agrees with the separate best-lap search and count.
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
    const LapSummary best = FindBestLap(written.file(), written.header());
    EXPECT_EQ(best.outcome, c.listingOutcome);
    EXPECT_EQ(best.bestLap, c.best);
    const LapSummary both = FindBestAndGoodLaps(written.file(), written.header());
    EXPECT_EQ(both.bestLap, c.best);
    EXPECT_EQ(both.goodLapCount, c.goodLaps);
}

// The labels become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, ::testing::ValuesIn(BadTables()),
                         [](const auto& info) { return std::string(info.param.label); });

// A file that is no log, with bytes where a lap block pointer would be, has no laps: MoTeC's own
// XML sidecar saved under a log's name among them.
TEST(BadInputTest, FilesThatAreNoLogHaveNoLaps)
{
    const test::TempFolder folder;
    for (const char* name : {"Laguna_Seca-porsche_991ii_gt3_r-18-2022.09.19-22.42.59.ldx", "no-laps.ldx"}) {
        const auto path = test::CopyRealLog(name, folder.path(), "saved-as.ld");
        const LogFile file(path);
        const LogHeader header = ReadLogHeader(file);
        // With a pointer of 0 the answer would be no laps in any case, and the checks below would
        // prove nothing about foreign bytes.
        ASSERT_NE(header.lapBlockPointer(), 0u) << name;
        EXPECT_EQ(ListLaps(file, header).outcome, LapOutcome::NoLapBlock) << name;
        EXPECT_EQ(CountGoodLaps(file, header), 0) << name;
        EXPECT_FALSE(FindBestLap(file, header).bestLap) << name;
        EXPECT_FALSE(FindBestAndGoodLaps(file, header).bestLap) << name;
    }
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
    // Any outcome other than laps read will do, as the files fail at different points.
    EXPECT_NE(ListLaps(written.file(), header).outcome, LapOutcome::LapsRead);
    EXPECT_FALSE(FindBestLap(written.file(), header).bestLap);
    const int count = CountGoodLaps(written.file(), header);
    EXPECT_TRUE(count == 0 || count == 999) << count;
}

// The first four files end before or inside the header. The last keeps its full size, but has
// three bytes overwritten at offset 20 and three at offset 36.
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
    // The file ends five bytes into the name, so the name comes back as those five letters and the
    // fields stored after it are empty. The marker at the start is still there.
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
    // The session text starts 64 bytes into the block and the file ends four bytes later, which
    // leaves "Qual". The weather text lies wholly past the end.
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
    // In 32 bits, 0xFFFFFFFF + 901 wraps to 900, an offset low enough to look valid, so the end of
    // the window needs wider arithmetic.
    EXPECT_FALSE(HasInterpreterSignature(written.file(), 0xFFFFFFFFu, 901));
}

}  // namespace
}  // namespace lw
