// Logs of MoTeC's other writers (ACC) keep their laps in a sidecar beside them: the .ldx file of
// the same base name, whose beacon markers end the laps.
#include "loglist/sidecarlaps.h"

#include "loglist/lapcommands.h"
#include "loglist/panerows.h"
#include "reallogs.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lw {
namespace {

const std::string Imola = "Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld";
const std::string LagunaSidecar = "Laguna_Seca-porsche_991ii_gt3_r-18-2022.09.19-22.42.59.ldx";
const std::string KyalamiSidecar = "Kyalami-porsche_991ii_gt3_r-3-2021.12.15-21.43.22.ldx";

// Lap times in milliseconds, 18 of them. The last, 82690, is the fastest and is the best lap
// expected further down.
const std::vector<std::uint32_t> LagunaLaps = {93304, 84439, 83512, 83499, 83062, 83084, 84302, 82814, 83034,
                                               144347, 91447, 83666, 120720, 88870, 84340, 83870, 82920, 82690};

// Builds a well-formed sidecar with one marker for each time. The times are passed as text so that
// a case can use any notation, or something that is not a number. An empty list gives a beacon
// group without markers.
std::string Beacons(const std::vector<const char*>& times)
{
    std::string text = "<?xml version=\"1.0\"?>\n<LDXFile Version=\"1.6\">\n <Layers>\n  <Layer>\n   <MarkerBlock>\n"
                       "    <MarkerGroup Name=\"Beacons\" Index=\"0\">\n";
    for (const char* time : times)
        text += std::string("     <Marker ClassName=\"BCN\" Name=\"x\" Flags=\"13\" Time=\"") + time + "\"/>\n";
    return text + "    </MarkerGroup>\n   </MarkerBlock>\n  </Layer>\n </Layers>\n</LDXFile>\n";
}

class SidecarTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the
    // file is closed and complete before the path is returned.
    std::filesystem::path writeText(const std::string& name, const std::string& text) const
    {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Each call replaces the same file, so the cases of a loop do not see one another.
    std::optional<std::vector<std::uint32_t>> readText(const std::string& text) const
    {
        return ReadSidecarLapTimes(writeText("a.ldx", text));
    }

    test::TempFolder folder;
};

TEST_F(SidecarTest, LapsRunFromBeaconToBeaconTheFirstFromTheStart)
{
    EXPECT_EQ(ReadSidecarLapTimes(test::RealLogsFolder() / LagunaSidecar), LagunaLaps);
    EXPECT_EQ(ReadSidecarLapTimes(test::RealLogsFolder() / KyalamiSidecar),
              (std::vector<std::uint32_t>{169152, 112904, 53619, 111929}));
    // Beacon times are microseconds from the start, in plain or exponent form, and the laps are
    // whole milliseconds. 1.5e6 ends a lap of 1500 ms, 90000400 ends one of 90000 - 1500 = 88500,
    // and 1.8000049e8 ends one of 180000 - 90000 = 90000.
    EXPECT_EQ(readText(Beacons({"1.5e6", "90000400", "1.8000049e8"})),
              (std::vector<std::uint32_t>{1500, 88500, 90000}));
}

// One bad beacon voids the whole sidecar: "1.0e8" followed by "soon" gives no value at all, not
// the one lap that could be read. Beacons that run backwards are refused too, since 2.0e8 before
// 1.0e8 would make a negative lap.
TEST_F(SidecarTest, ADamagedOrEmptySidecarHasNoLaps)
{
    const std::string whole = Beacons({"1.0e8", "2.0e8"});
    const std::pair<const char*, std::string> cases[] = {
        {"no beacon", Beacons({})},
        {"cut short", whole.substr(0, whole.size() / 2 + 40)},
        {"backwards", Beacons({"2.0e8", "1.0e8"})},
        {"not a time", Beacons({"1.0e8", "soon"})},
        {"negative", Beacons({"-1.0e8"})},
        {"beyond any lap", Beacons({"1e300"})},
        {"not a sidecar", "<html><body>Beacons</body></html>"},
        {"no XML", "@ not XML at all"},
        {"empty", ""},
    };
    for (const auto& [label, text] : cases)
        EXPECT_FALSE(readText(text)) << label;
    EXPECT_FALSE(ReadSidecarLapTimes(test::RealLogsFolder() / "no-laps.ldx"));
    EXPECT_FALSE(ReadSidecarLapTimes(folder.path() / "missing.ldx"));
}

TEST_F(SidecarTest, AHugeSidecarIsNotRead)
{
    std::string text = Beacons({"1.0e8", "2.0e8"});
    // Blanks between elements leave the XML well-formed and the two beacons readable, so the size
    // alone is the reason for the refusal.
    text.insert(text.find("<Layers>"), std::string(MaxSidecarBytes, ' '));
    EXPECT_FALSE(readText(text));
}

// The lap commands and the panes of a real ACC log paired with a real sidecar.
TEST_F(SidecarTest, ALogWithoutLapBlockTakesTheLapsOfItsSidecar)
{
    // The same log is copied under five names, so any difference in the results comes from the
    // sidecar beside it.
    test::CopyRealLog(Imola, folder.path(), "laguna.ld");
    test::CopyRealLog(LagunaSidecar, folder.path(), "laguna.ldx");
    test::CopyRealLog(Imola, folder.path(), "kyalami.ld");
    // The extension is in capitals here, and the sidecar must be found all the same.
    test::CopyRealLog(KyalamiSidecar, folder.path(), "kyalami.LDX");
    test::CopyRealLog(Imola, folder.path(), "alone.ld");
    test::CopyRealLog(Imola, folder.path(), "no laps.ld");
    test::CopyRealLog("no-laps.ldx", folder.path(), "no laps.ldx");
    test::CopyRealLog(Imola, folder.path(), "short.ld");
    // Laps of 20 s and 45 - 20 = 25 s, both too short to count as valid.
    writeText("short.ldx", Beacons({"2.0e7", "4.5e7"}));
    std::vector<LogEntry> rows;
    for (const char* name : {"laguna.ld", "kyalami.ld", "alone.ld", "no laps.ld", "short.ld"})
        rows.emplace_back().fileName = name;

    // The best of Laguna is 82690 ms, 1:22,690, and of Kyalami 53619 ms, 0:53,619. No sidecar and
    // a sidecar without laps give the same message, while laps that are all too short give
    // another.
    EXPECT_EQ(BestLapTexts(folder.withSeparator(), rows),
              (std::vector<QString>{"1:22,690", "0:53,619", "No valid laps", "No valid laps", "No valid time"}));
    // A log counts as empty when it has no valid lap, so the one with two short laps is among
    // them.
    EXPECT_EQ(FindEmptyLogs(folder.withSeparator(), rows), (std::vector<bool>{false, false, true, true, true}));
    const PaneRows panes = BuildPaneRows(rows[0], folder.withSeparator());
    // Asserted before first() and last(), which need a list that is not empty. Laps are numbered
    // from 0, so the eighteenth is 17.
    ASSERT_EQ(panes.laps.size(), 18);
    EXPECT_EQ(panes.laps.first(), "0) 1:33,304");
    EXPECT_EQ(panes.laps.last(), "17) 1:22,690");
    EXPECT_TRUE(panes.logInfo.contains("Good laps: 18"));
    EXPECT_TRUE(BuildPaneRows(rows[2], folder.withSeparator()).logInfo.contains("No valid laps"));
}

// A GTR log keeps the laps of its own table, whatever lies beside it.
TEST_F(SidecarTest, ALogWithALapTableIgnoresASidecar)
{
    sample::SampleLog log;
    log.laps->lapTimesMs = {95000, 94000};
    sample::WriteLog(folder.path() / "gtr.ld", log);
    // Its best lap would show as 1:22,690 and its laps would number 18. The expected 1:34,000 and
    // 2 can come from the log's own table alone.
    test::CopyRealLog(LagunaSidecar, folder.path(), "gtr.ldx");
    std::vector<LogEntry> rows(1);
    rows[0].fileName = "gtr.ld";
    EXPECT_EQ(BestLapTexts(folder.withSeparator(), rows), std::vector<QString>{"1:34,000"});
    EXPECT_EQ(BuildPaneRows(rows[0], folder.withSeparator()).laps.size(), 2);
}

}  // namespace
}  // namespace lw
