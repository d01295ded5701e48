// The bench's floors read the bytes that the readers read, through this system's own calls:
// on Windows the wide-character calls of the Windows layer, under Wine in the test run.
#include "platform/platform.h"
#include "platform/readfloors.h"
#include "hidingcheck.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lw {
namespace {

using Path = std::filesystem::path;
using sample::SampleLog;

constexpr std::uint32_t FirstLapMs = 91234;

SampleLog WithEvent(const std::string& round, const std::string& session, const std::string& weather)
{
    SampleLog log;
    log.event = sample::EventBlock{2000, round, session, weather};
    log.laps->lapTimesMs = {FirstLapMs, 95000, 97000};
    return log;
}

// What the load floor draws from one log: the marker byte and the first byte of each event text.
std::uint64_t LoadSum(const std::string& round, const std::string& session, const std::string& weather)
{
    return std::uint64_t{'@'} + static_cast<unsigned char>(round[0]) + static_cast<unsigned char>(session[0]) +
           static_cast<unsigned char>(weather[0]);
}

class BenchFloors : public ::testing::Test {
protected:
    Path write(const Path& name, const SampleLog& log) const
    {
        const Path path = folder.path() / name;
        sample::WriteLog(path, log);
        return path;
    }

    test::TempFolder folder;
};

// A name outside ASCII goes through the wide-character calls on Windows.
TEST_F(BenchFloors, LoadReadsTheHeaderAndEventOfEachLogAndSkipsTheRest)
{
    write(u8"Öschersleben.ld", WithEvent("Round 3", "Qualify", "Dry"));
    write("monza.ld", WithEvent("Final", "Race", "Rain"));
    write("notes.txt", WithEvent("x", "y", "z"));
    std::filesystem::create_directory(folder.path() / "folder.ld");

    const std::uint64_t expected = LoadSum("Round 3", "Qualify", "Dry") + LoadSum("Final", "Race", "Rain");
    EXPECT_EQ(platform::floors::LoadFloor(folder.withSeparator()), expected);
    EXPECT_EQ(platform::floors::LoadFloor(folder.path()), expected);
    EXPECT_EQ(platform::floors::LoadFloor(folder.path() / "missing"), 0u);
}

TEST_F(BenchFloors, LoadMakesEveryLogNormal)
{
    const Path hidden = write("hidden.ld", SampleLog{});
    write("plain.ld", SampleLog{});
    if (!platform::SetHidden(hidden))
        LW_CANNOT_TEST_HIDING("this file system keeps no hidden mark");

    platform::floors::LoadFloor(folder.withSeparator());

    // Wine keeps no archive bit and reports every file as archived; what the Interpreter sees is
    // decided by the other three.
    const auto listed = platform::ListLogFiles(folder.path());
    ASSERT_EQ(listed.size(), 2u);
    for (const auto& file : listed)
        EXPECT_EQ(file.attributes & (platform::ReadOnly | platform::Hidden | platform::System), 0u) << file.name;
}

// The lap table's first entry is found through the block, read alone or within its signature
// window, wherever the block lies.
TEST_F(BenchFloors, LapTableReadsTheFirstEntryOfTheTable)
{
    struct Case {
        const char* what;
        SampleLog log;
        std::uint64_t firstEntry;
    };
    SampleLog atTheEnd = WithEvent("R", "S", "W");
    SampleLog withoutSignature = atTheEnd;
    withoutSignature.laps->signatureAt.reset();
    SampleLog withoutBlock = atTheEnd;
    withoutBlock.laps.reset();
    SampleLog early = atTheEnd;
    early.laps->offset = 720;
    const std::vector<Case> cases = {
        {"block after the texts", atTheEnd, FirstLapMs},
        {"block inside the header", early, FirstLapMs},
        {"no signature", withoutSignature, FirstLapMs},
        {"no lap block", withoutBlock, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(u8"Spa-Francorchamps é.ld", c.log);
        const std::vector<Path> names = {u8"Spa-Francorchamps é.ld"};
        for (bool signatureWindow : {false, true})
            EXPECT_EQ(platform::floors::LapTableFloor(folder.withSeparator(), names, signatureWindow), c.firstEntry);
    }
    EXPECT_EQ(platform::floors::LapTableFloor(folder.withSeparator(), {"missing.ld"}, true), 0u);
}

}  // namespace
}  // namespace lw
