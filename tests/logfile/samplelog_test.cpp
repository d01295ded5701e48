/*
 * Checks the sample logs themselves, on which the other tests build, by reading them back with the
 * program's own readers. One test fills a single log with long parts and looks for damage where
 * they meet. The others write whole demo folders, comparing them byte for byte between seeds and
 * sorting their logs into kinds by what the readers report.
 */
#include "logfile/lapanalysis.h"
#include "logfixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace lw {
namespace {

using sample::SampleLog;
using test::WrittenLog;

TEST(SampleLogTest, DefaultPlacesDoNotOverlap)
{
    SampleLog log;
    log.event = sample::EventBlock{2000, "Round 2", "Race", "Light Rain"};
    // 5008 bytes of setup text, ending in a recognizable line: if the lap block were written over
    // it, the comparison below would fail.
    log.setupText = std::string(5000, 'x') + "\tFL\tFR\r\n";
    log.laps->lapTimesMs = {0, 101000, 99500};
    const WrittenLog written(log);
    const LogHeader& header = written.header();
    EXPECT_EQ(header.venue(), "Monza");
    EXPECT_EQ(ReadEventTexts(written.file(), header.eventPointer()).weather, "Light Rain");
    EXPECT_EQ(ReadSetupText(written.file(), header.eventPointer()), log.setupText);
    const LapSummary listing = ListLaps(written.file(), header);
    ASSERT_EQ(listing.outcome, LapOutcome::LapsRead);
    EXPECT_EQ(listing.laps.size(), 3u);
    // Not set above, so the writer takes it from the three laps given.
    EXPECT_EQ(listing.presentLapCount, 3);
    EXPECT_EQ(listing.bestLap, 99500u);
}

// Keyed by file name, so two folders compare equal whatever order the directory is listed in.
std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary, so that Windows does not translate line ends and hide a difference.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

TEST(DemoFolderTest, SameSeedSameFiles)
{
    const test::TempFolder first, second, other;
    sample::WriteDemoFolder(first.path(), 20, 7);
    sample::WriteDemoFolder(second.path(), 20, 7);
    sample::WriteDemoFolder(other.path(), 20, 8);
    const auto files = ReadFolder(first.path());
    // Also shows that no two logs were given the same name, as one would have replaced the other.
    EXPECT_EQ(files.size(), 20u);
    EXPECT_EQ(files, ReadFolder(second.path()));
    EXPECT_NE(files, ReadFolder(other.path()));
}

// The demo must show every kind of log the browser treats in its own way.
TEST(DemoFolderTest, HoldsEveryKindOfLog)
{
    const test::TempFolder folder;
    sample::WriteDemoFolder(folder.path(), 36);
    std::set<std::string> kinds, venues, sessions;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ASSERT_EQ(entry.path().extension(), ".ld");
        const LogFile file(entry.path());
        const LogHeader header = ReadLogHeader(file);
        if (!header.hasMarker()) {
            // Nothing more is read from such a log, so its other fields cannot add a kind or a
            // venue.
            kinds.insert("no marker");
            continue;
        }
        venues.insert(header.venue());
        sessions.insert(ReadEventTexts(file, header.eventPointer()).session);
        // The kinds do not exclude each other: a log without an event block may still add setup
        // columns and one of the lap outcomes.
        if (header.eventPointer() == 0)
            kinds.insert("no event block");
        if (ReadSetupText(file, header.eventPointer()).find("\t") != std::string::npos)
            kinds.insert("setup columns");
        const LapSummary listing = ListLaps(file, header);
        if (listing.outcome == LapOutcome::NoLapBlock)
            kinds.insert("no lap block");
        if (listing.outcome == LapOutcome::NoMotecInfo)
            kinds.insert("no motec info");
        if (listing.outcome == LapOutcome::LapsRead)
            kinds.insert(listing.goodLapCount == 0 ? "no good lap" : "good laps");
    }
    // Compared as a whole set, so a failure prints which kind is absent.
    EXPECT_EQ(kinds, (std::set<std::string>{"no marker", "no event block", "setup columns", "no lap block",
                                            "no motec info", "no good lap", "good laps"}));
    // Two spellings of one venue, which the best-lap grouping files together under "Spa".
    EXPECT_TRUE(venues.count("Spa") && venues.count("Circuit de Spa"));
    EXPECT_TRUE(sessions.count("Practice 1") && sessions.count("Qualify") && sessions.count("Race"));
}

}  // namespace
}  // namespace lw
