/*
 * Checks how lap tables are read back from log files on disk: the listing, the good-lap count, the
 * best lap and the two text formats. A test describes a SampleLog, lets WrittenLog write and open
 * it, then hands the file and its header to the functions under test. One parameterized suite
 * moves the signature around the lap block, the other bends the table's first and last offsets, F
 * and L. Several functions get the same file, because they must agree on the table yet differ in
 * what they do without the signature.
 */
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
using test::WrittenLog;

constexpr std::uint32_t P = 9000;  // past the default event block and setup text

// Relies on a default SampleLog having a lap block; laps is an optional, so a log whose block was
// reset must not be dereferenced like this.
SampleLog LogWithLaps(std::vector<std::uint32_t> laps)
{
    SampleLog log;
    log.laps->offset = P;
    log.laps->lapTimesMs = std::move(laps);
    return log;
}

std::vector<std::uint32_t> Times(const LapSummary& summary)
{
    std::vector<std::uint32_t> times;
    for (const Lap& lap : summary.laps)
        times.push_back(lap.timeMs);
    return times;
}

// The two windows have separate expectations because the listing searches farther than the count:
// offset 200 lies in the first and outside the second. An empty signatureAt writes no signature.
struct SignatureCase {
    const char* label;
    std::optional<std::int64_t> signatureAt;  // relative to P
    bool inListingWindow;
    bool inCountWindow;
    // A signature written over F and L may leave a table that runs past the end of the file,
    // which is then no lap block at all.
    bool tableInsideFile = true;
};

// Test names and failure messages show the case by its label.
void PrintTo(const SignatureCase& c, std::ostream* out) { *out << c.label; }

class SignatureTest : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureTest, EachUseLooksInItsOwnWindow)
{
    SampleLog log = LogWithLaps({95000, 0, 93000});
    log.laps->signatureAt = GetParam().signatureAt;
    const WrittenLog written(log);

    EXPECT_EQ(HasInterpreterSignature(written.file(), P, ld::LapListingWindow), GetParam().inListingWindow);
    EXPECT_EQ(HasInterpreterSignature(written.file(), P, ld::GoodLapCountWindow), GetParam().inCountWindow);
    const LapSummary listing = ListLaps(written.file(), written.header());
    const LapOutcome withTable = GetParam().inListingWindow ? LapOutcome::LapsRead : LapOutcome::NoMotecInfo;
    // The missing table wins over the missing signature: TwoBeforeTheBlock lacks both and must
    // give NoLapBlock, not NoMotecInfo.
    EXPECT_EQ(listing.outcome, GetParam().tableInsideFile ? withTable : LapOutcome::NoLapBlock);
    const int goodLaps = CountGoodLaps(written.file(), written.header());
    // 999 is the answer for a table whose signature is not in the count window. The exact count is
    // left open, since a signature at P - 1 overwrites F and L and so changes which laps are read.
    // With no table inside the file the answer is 0, although the signature is out of the window
    // too.
    if (GetParam().tableInsideFile)
        EXPECT_EQ(goodLaps == 999, !GetParam().inCountWindow) << goodLaps;
    else
        EXPECT_EQ(goodLaps, 0);
    // The combined call is compared with the separate ones, which works even where the overwritten
    // offsets leave no fixed lap times to expect.
    const LapSummary both = FindBestAndGoodLaps(written.file(), written.header());
    EXPECT_EQ(both.goodLapCount, goodLaps);
    EXPECT_EQ(both.bestLap, FindBestLap(written.file(), written.header()).bestLap);
}

// The listing window is P - 1 .. P + 899, the count window P - 1 .. P + 99; the signature
// is 11 bytes long and must lie wholly inside. Before P it overwrites F and L.
INSTANTIATE_TEST_SUITE_P(Places, SignatureTest, ::testing::Values(
    SignatureCase{"OneBeforeTheBlock", -1, true, true},
    SignatureCase{"TwoBeforeTheBlock", -2, false, false, false},
    SignatureCase{"InsideTheBlock", 16, true, true},
    SignatureCase{"EndsAtTheCountWindowEnd", 89, true, true},
    SignatureCase{"CrossesTheCountWindowEnd", 90, true, false},
    SignatureCase{"TwoHundredAfter", 200, true, false},
    SignatureCase{"EndsAtTheListingWindowEnd", 889, true, false},
    SignatureCase{"CrossesTheListingWindowEnd", 890, false, false},
    SignatureCase{"Missing", std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// At 200 the signature is in reach of the listing but not of the count. The listing therefore
// counts 95000 and 93000 as 2 good laps itself, while CountGoodLaps gives 999 for the same file.
TEST(SignatureTest, FoundTwoHundredAfterTheBlockTheListingReadsTheLaps)
{
    SampleLog log = LogWithLaps({95000, 0, 93000});
    log.laps->signatureAt = 200;
    const WrittenLog written(log);
    const LapSummary listing = ListLaps(written.file(), written.header());
    EXPECT_EQ(Times(listing), (std::vector<std::uint32_t>{95000, 0, 93000}));
    EXPECT_EQ(listing.goodLapCount, 2);
    EXPECT_EQ(CountGoodLaps(written.file(), written.header()), 999);
}

TEST(SignatureTest, BestLapIsFoundWithoutTheSignature)
{
    SampleLog log = LogWithLaps({95000, 0, 93000});
    log.laps->signatureAt.reset();
    const WrittenLog written(log);
    const LapSummary best = FindBestLap(written.file(), written.header());
    EXPECT_EQ(best.outcome, LapOutcome::LapsRead);
    EXPECT_EQ(best.bestLap, 93000u);
}

TEST(SignatureTest, LowerCaseIsNotTheSignature)
{
    SampleLog log = LogWithLaps({95000});
    log.laps->signatureAt.reset();
    // Two near misses: the full 11 letters in the wrong case, and the right case with the last
    // letter left off.
    log.patches = {{P + 16, "mintwin.exe"}, {P + 40, "MINTWIN.EX"}};
    const WrittenLog written(log);
    // 901 is the number of bytes from P - 1 to P + 899, both included.
    EXPECT_FALSE(HasInterpreterSignature(written.file(), P, 901));
    EXPECT_EQ(ListLaps(written.file(), written.header()).outcome, LapOutcome::NoMotecInfo);
    EXPECT_EQ(CountGoodLaps(written.file(), written.header()), 999);
}

struct TableCase {
    const char* label;
    std::vector<std::uint32_t> laps;
    std::optional<std::uint32_t> first;  // F; default: right after the block
    std::optional<std::int64_t> lastFromFirst;  // L - F; default: the laps written
    // (L - F) / 4 + 1, as an entry takes 4 bytes. It is a double because L need not lie a whole
    // number of entries from F: a distance of 10 gives 3.5, one of -10 gives -1.5.
    double entryCount;
    // Whole entries only: at a distance of 10 those at F, F + 4 and F + 8 are listed, and the one
    // at F + 12 lies past L.
    std::vector<std::uint32_t> listed;
    // Laps above 30000 ms, compared unsigned: 30000 is not good, 30001 is, and 0x80000000 counts
    // as a long lap and not as a negative one.
    int goodLaps;
    // The shortest good lap, empty when there is none, so that a 0 in the table never becomes the
    // best time.
    std::optional<std::uint32_t> best;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.label; }

class LapTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(LapTableTest, ListingCountAndBestAgree)
{
    const TableCase& c = GetParam();
    SampleLog log = LogWithLaps(c.laps);
    const std::uint32_t first = c.first.value_or(P + 32);
    log.laps->firstEntry = first;
    // The sum is made in 64 bits, so a negative distance puts L below F before the cast: 9032 - 10
    // gives 9022.
    if (c.lastFromFirst)
        log.laps->lastEntry = static_cast<std::uint32_t>(first + *c.lastFromFirst);
    const WrittenLog written(log);

    const LapSummary listing = ListLaps(written.file(), written.header());
    // Even an empty or reversed table counts as read; it just yields no laps.
    ASSERT_EQ(listing.outcome, LapOutcome::LapsRead);
    EXPECT_EQ(listing.entryCount, c.entryCount);
    EXPECT_EQ(Times(listing), c.listed);
    // Lap numbers start at 0 and follow the table order, short laps included.
    for (std::size_t i = 0; i < listing.laps.size(); ++i)
        EXPECT_EQ(listing.laps[i].number, i);
    EXPECT_EQ(listing.goodLapCount, c.goodLaps);
    EXPECT_EQ(listing.bestLap, c.best);
    EXPECT_EQ(CountGoodLaps(written.file(), written.header()), c.goodLaps);
    const LapSummary best = FindBestLap(written.file(), written.header());
    EXPECT_EQ(best.outcome, LapOutcome::LapsRead);
    EXPECT_EQ(best.bestLap, c.best);
    const LapSummary both = FindBestAndGoodLaps(written.file(), written.header());
    EXPECT_EQ(both.bestLap, c.best);
    EXPECT_EQ(both.goodLapCount, c.goodLaps);
}

INSTANTIATE_TEST_SUITE_P(Tables, LapTableTest, ::testing::Values(
    TableCase{"GoodLapThreshold", {0, 30000, 30001}, {}, {}, 3, {0, 30000, 30001}, 1, 30001},
    TableCase{"EqualBestLaps", {95000, 83456, 83456}, {}, {}, 3, {95000, 83456, 83456}, 3, 83456},
    TableCase{"LastEqualsFirst", {95000, 91000}, {}, 0, 1, {95000}, 1, 95000},
    TableCase{"LastBelowFirst", {95000}, {}, -4, 0, {}, 0, std::nullopt},
    TableCase{"LastFarBelowFirst", {95000}, {}, -10, -1.5, {}, 0, std::nullopt},
    TableCase{"OddDistance", {95000, 94000, 93000, 92000}, {}, 10, 3.5, {95000, 94000, 93000}, 3, 93000},
    TableCase{"EmptyTable", {}, {}, {}, 0, {}, 0, std::nullopt},
    TableCase{"NoGoodLap", {0, 21000, 30000}, {}, {}, 3, {0, 21000, 30000}, 0, std::nullopt},
    TableCase{"TopBitTime", {0x80000000u, 95000}, {}, {}, 2, {0x80000000u, 95000}, 2, 95000},
    TableCase{"TableBeforeTheBlock", {99000, 98000}, 4000, {}, 2, {99000, 98000}, 2, 98000}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LapAnalysisTest, NoLapBlockReadsNothing)
{
    SampleLog log;
    log.laps.reset();
    const WrittenLog written(log);
    // Pointer 0 stands for no lap block. The good-lap count is then 0; 999 is kept for a table
    // that lacks its signature.
    ASSERT_EQ(written.header().lapBlockPointer(), 0u);
    EXPECT_EQ(ListLaps(written.file(), written.header()).outcome, LapOutcome::NoLapBlock);
    EXPECT_EQ(CountGoodLaps(written.file(), written.header()), 0);
    const LapSummary best = FindBestLap(written.file(), written.header());
    EXPECT_EQ(best.outcome, LapOutcome::NoLapBlock);
    EXPECT_FALSE(best.bestLap);
    const LapSummary both = FindBestAndGoodLaps(written.file(), written.header());
    EXPECT_EQ(both.goodLapCount, 0);
    EXPECT_FALSE(both.bestLap);
}

TEST(LapAnalysisTest, PresentLapCountIsShownUnchanged)
{
    SampleLog log = LogWithLaps({95000, 94000});
    // Deliberately unlike the two laps written: the stored count is passed on as it is, while
    // entryCount comes from the table's offsets.
    log.laps->presentLapCount = 255;
    const WrittenLog written(log);
    const LapSummary listing = ListLaps(written.file(), written.header());
    EXPECT_EQ(listing.presentLapCount, 255);
    EXPECT_EQ(listing.entryCount, 2);
}

// Lap numbers and the good-lap count are 16-bit; the best lap is looked for in the whole table.
TEST(LapAnalysisTest, ListingAndGoodLapCountStopAt32767)
{
    std::vector<std::uint32_t> laps(40000, 95000);
    // The fastest lap sits at index 39999, beyond the 32767 laps listed, so it is found only if
    // the search for the best ignores that limit.
    laps.back() = 61000;
    const WrittenLog written(LogWithLaps(laps));
    const LapSummary listing = ListLaps(written.file(), written.header());
    EXPECT_EQ(listing.laps.size(), 32767u);
    // Numbering starts at 0, so the 32767th lap has number 32766. The entry count below is not
    // limited.
    EXPECT_EQ(listing.laps.back().number, 32766u);
    EXPECT_EQ(listing.entryCount, 40000);
    EXPECT_EQ(listing.goodLapCount, 32767);
    EXPECT_EQ(listing.bestLap, 61000u);
    EXPECT_EQ(CountGoodLaps(written.file(), written.header()), 32767);
    const LapSummary both = FindBestAndGoodLaps(written.file(), written.header());
    EXPECT_EQ(both.goodLapCount, 32767);
    EXPECT_EQ(both.bestLap, 61000u);
}

// Minutes are not carried into hours, and seconds and milliseconds are padded with zeros. The
// largest value, 4294967295 ms, is 71582 minutes and 47295 ms.
TEST(FormatTest, LapTime)
{
    const struct {
        std::uint32_t ms;
        const char* text;
    } cases[] = {
        {83456, "1:23,456"},   {30001, "0:30,001"},     {605000, "10:05,000"}, {60000, "1:00,000"},
        {3599999, "59:59,999"}, {3600000, "60:00,000"}, {119999, "1:59,999"},  {0xFFFFFFFFu, "71582:47,295"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLapTime(c.ms), c.text) << c.ms;
}

// Fractions are quarters, one byte being a quarter of an entry. The two longest values are the
// extremes for 32-bit offsets: 4294967295 / 4 + 1 is 1073741824.75, and the same distance
// backwards gives -1073741822.75. Neither may be rounded or shown with an exponent.
TEST(FormatTest, EntryCount)
{
    const struct {
        double count;
        const char* text;
    } cases[] = {
        {12, "12"}, {3.5, "3.5"}, {0, "0"}, {-1.5, "-1.5"}, {-0.25, "-0.25"}, {1.75, "1.75"},
        {1000000000, "1000000000"}, {1073741824.75, "1073741824.75"}, {-1073741822.75, "-1073741822.75"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatEntryCount(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace lw
