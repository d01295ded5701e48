// What the list knows of its folder, compared with looks at it: what is new, changed, removed or
// renamed, and when a log still being written may be read. No file system: listings are made up.
#include "loglist/folderlisting.h"

#include "logfile/logformat.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

namespace fs = std::filesystem;
using Clock = FolderListing::Clock;
using namespace std::chrono_literals;

// Longer than a header, so a file of the default size needs only the ordinary StillTime.
constexpr std::uint64_t LogSize = ld::HeaderSize + 5000;

// The modified time is a bare number that only has to be equal or different. The fixture gives
// a.ld 1 and b.ld 2, so their stamps differ although their sizes are the same.
platform::ListedFile File(const char* name, std::uint64_t size = LogSize, std::int64_t modified = 1)
{
    return {name, 0, {size, modified}};
}

std::vector<fs::path> Names(std::initializer_list<const char*> names)
{
    return {names.begin(), names.end()};
}

class FolderListingTest : public ::testing::Test {
protected:
    // A folder whose logs a.ld and b.ld were loaded and whose stamps the first look took.
    void SetUp() override
    {
        // The names come first and without stamps; the look that follows supplies the stamps, and
        // must report nothing for logs that are already loaded.
        listing.reset(Names({"a.ld", "b.ld"}));
        ASSERT_TRUE(listing.take({File("a.ld"), File("b.ld", LogSize, 2)}, start).empty());
    }

    // The time is an offset from start, not from the previous look, so successive calls in a test
    // pass growing values.
    FolderChanges look(std::vector<platform::ListedFile> files, Clock::duration after)
    {
        return listing.take(std::move(files), start + after);
    }

    FolderListing listing;
    const Clock::time_point start = Clock::now();
};

TEST_F(FolderListingTest, TheFirstLookTakesTheStampsOfTheLoadedLogsAndReportsNothing)
{
    EXPECT_FALSE(listing.settling());
    EXPECT_EQ(listing.size(), 2u);
    EXPECT_TRUE(look({File("a.ld"), File("b.ld", LogSize, 2)}, 5s).empty());
}

TEST_F(FolderListingTest, ANewLogIsReportedOnceItHasBeenStillForTheStillTime)
{
    // The wait counts from the look that first saw c.ld, at 300 ms. One millisecond before 300 ms
    // + StillTime nothing is reported; exactly at that time the log is.
    const auto files = std::vector{File("a.ld"), File("b.ld", LogSize, 2), File("c.ld")};
    EXPECT_TRUE(look(files, 300ms).empty());
    EXPECT_TRUE(listing.settling());
    EXPECT_TRUE(look(files, 300ms + FolderListing::StillTime - 1ms).empty());
    EXPECT_EQ(look(files, 300ms + FolderListing::StillTime).added, Names({"c.ld"}));
    EXPECT_FALSE(listing.settling());
    EXPECT_TRUE(look(files, 10s).empty()) << "reported once";
}

TEST_F(FolderListingTest, ALogThatKeepsGrowingWaitsUntilItStops)
{
    Clock::duration at = 0ms;
    // Size and modified time both differ at each look, so the wait starts over each time and the
    // log is not reported however long the growth lasts.
    for (std::uint64_t size = 0; size <= LogSize; size += 2000, at += 400ms)
        EXPECT_TRUE(look({File("a.ld"), File("b.ld", LogSize, 2), File("c.ld", size, 10 + at.count())}, at).empty())
            << size;
    // One byte more than the loop can reach, so this look sees a last change and StillTime counts
    // from here.
    const auto still = File("c.ld", LogSize + 1, 99);
    EXPECT_TRUE(look({File("a.ld"), File("b.ld", LogSize, 2), still}, at).empty());
    EXPECT_EQ(look({File("a.ld"), File("b.ld", LogSize, 2), still}, at + FolderListing::StillTime).added,
              Names({"c.ld"}));
}

TEST_F(FolderListingTest, ALogShorterThanItsHeaderWaitsLongerBeforeItIsRead)
{
    // One byte short of a header: being still for StillTime is not enough, and the log is due only
    // at LongStillTime.
    const auto files = std::vector{File("a.ld"), File("b.ld", LogSize, 2), File("c.ld", ld::HeaderSize - 1)};
    EXPECT_TRUE(look(files, 0s).empty());
    EXPECT_TRUE(look(files, FolderListing::StillTime).empty());
    EXPECT_TRUE(look(files, FolderListing::LongStillTime - 1ms).empty());
    EXPECT_EQ(look(files, FolderListing::LongStillTime).added, Names({"c.ld"}));
}

TEST_F(FolderListingTest, ARemovedLogIsReportedAtOnce)
{
    // A single look without b.ld is enough; a removal has no wait, unlike an arrival or a change.
    const FolderChanges changes = look({File("a.ld")}, 300ms);
    EXPECT_EQ(changes.removed, Names({"b.ld"}));
    EXPECT_TRUE(changes.added.empty());
    EXPECT_EQ(listing.size(), 1u);
}

TEST_F(FolderListingTest, ALogUnderANewNameWithTheSameSizeAndTimeWasRenamed)
{
    // b.ld is missing and a new name carries its exact stamp in the same look. That makes one
    // pair, old name first, in place of a removal and an addition, and it is reported without a
    // wait.
    const FolderChanges changes = look({File("a.ld"), File("Spa best.ld", LogSize, 2)}, 300ms);
    ASSERT_EQ(changes.renamed.size(), 1u);
    EXPECT_EQ(changes.renamed[0].first, fs::path("b.ld"));
    EXPECT_EQ(changes.renamed[0].second, fs::path("Spa best.ld"));
    EXPECT_TRUE(changes.added.empty());
    EXPECT_TRUE(changes.removed.empty());
    EXPECT_TRUE(look({File("a.ld"), File("Spa best.ld", LogSize, 2)}, 5s).empty()) << "the new name is known";
}

TEST_F(FolderListingTest, ALogRewrittenInPlaceIsReportedChangedOnceStill)
{
    // The stamp of a.ld goes from (LogSize, 1) to (LogSize + 10, 7). Once reported, the new stamp
    // is the known one, so the look at 5 s is silent.
    const auto files = std::vector{File("a.ld", LogSize + 10, 7), File("b.ld", LogSize, 2)};
    EXPECT_TRUE(look(files, 300ms).empty());
    EXPECT_EQ(look(files, 300ms + FolderListing::StillTime).changed, Names({"a.ld"}));
    EXPECT_TRUE(look(files, 5s).empty());
}

TEST_F(FolderListingTest, ANewLogThatGoesBeforeItIsStillIsForgotten)
{
    // c.ld was never reported as added, so its going must not be reported as a removal either.
    EXPECT_TRUE(look({File("a.ld"), File("b.ld", LogSize, 2), File("c.ld")}, 300ms).empty());
    EXPECT_TRUE(look({File("a.ld"), File("b.ld", LogSize, 2)}, 600ms).empty());
    EXPECT_FALSE(listing.settling());
}

TEST_F(FolderListingTest, ALookAtTheSettlingLogsAloneReportsThemOnceStill)
{
    // A changed log and a new one settle together, and settlingNames lists both kinds.
    EXPECT_TRUE(look({File("a.ld", LogSize + 10, 7), File("b.ld", LogSize, 2), File("c.ld")}, 0ms).empty());
    EXPECT_EQ(listing.settlingNames(), Names({"a.ld", "c.ld"}));
    const std::optional<platform::FileStamp> grown = platform::FileStamp{LogSize + 10, 7};
    // An empty stamp says that the file is no longer there.
    const std::optional<platform::FileStamp> gone;
    // b.ld is not among these stamps and must not count as removed. In a full look through take, a
    // missing name does mean a removal.
    EXPECT_TRUE(listing.takeStamps({{"a.ld", grown}, {"c.ld", File("c.ld").stamp}}, start + 500ms).empty());
    const FolderChanges changes =
        listing.takeStamps({{"a.ld", gone}, {"c.ld", File("c.ld").stamp}}, start + FolderListing::StillTime);
    EXPECT_EQ(changes.added, Names({"c.ld"}));
    EXPECT_EQ(changes.removed, Names({"a.ld"}));
    EXPECT_FALSE(listing.settling());
    // A full look afterwards finds nothing left to tell: a.ld is already dropped and c.ld is
    // known.
    EXPECT_TRUE(look({File("b.ld", LogSize, 2), File("c.ld")}, 5s).empty());
}

// A log's stamp with its sidecar's: a sidecar that arrives, or changes, makes the log a changed
// log once still; a log renamed with its sidecar is still a rename; the size stays the log's.
TEST_F(FolderListingTest, ASidecarsStampIsPartOfItsLogs)
{
    const platform::FileStamp log{LogSize, 1};
    const platform::FileStamp sidecar{800, 7};
    const platform::FileStamp withSidecar = FolderListing::WithSidecar(log, sidecar);
    EXPECT_EQ(FolderListing::WithSidecar(log, std::nullopt), log);
    EXPECT_NE(withSidecar, log);
    EXPECT_EQ(withSidecar.size, LogSize);
    // A sidecar differing by one in size or in time alone must alter the combined stamp, or its
    // change would go unnoticed.
    for (const platform::FileStamp other : {platform::FileStamp{801, 7}, platform::FileStamp{800, 8}})
        EXPECT_NE(FolderListing::WithSidecar(log, other), withSidecar) << other.size << " " << other.modified;

    const std::vector<platform::ListedFile> arrived = {{"a.ld", 0, withSidecar}, File("b.ld", LogSize, 2)};
    EXPECT_TRUE(look(arrived, 300ms).empty());
    EXPECT_EQ(look(arrived, 300ms + FolderListing::StillTime).changed, Names({"a.ld"}));
    // The rename is recognised by the combined stamp, which has to be the known one for a.ld by
    // now; hence this look comes after the change was reported.
    const FolderChanges renamed = look({{"a race.ld", 0, withSidecar}, File("b.ld", LogSize, 2)}, 2s + FolderListing::StillTime);
    ASSERT_EQ(renamed.renamed.size(), 1u);
    EXPECT_EQ(renamed.renamed[0].second, fs::path("a race.ld"));
}

}  // namespace
}  // namespace lw
