// The car of a log: the header's, else the vehicle block's that the event block leads to, as
// MoTeC's other writers (ACC) leave the header's empty.
#include "parallel/logreads.h"
#include "reallogs.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace lw::parallel {
namespace {

struct CarCase {
    const char* label;
    const char* headerCar;
    bool eventBlock;
    const char* venuePointer;     // 16-bit, at E + 1152
    const char* expected;
};

// The event block at 2000, a venue block at 4000 and a vehicle block at 4500 naming "Viper GTS-R".
sample::SampleLog WithVehicleBlock(const CarCase& c)
{
    sample::SampleLog log;
    log.car = c.headerCar;
    if (!c.eventBlock)
        log.event.reset();
    log.patches = {{2000 + 1152, std::string(c.venuePointer, 2)},
                   {4000 + 1098, std::string("\x94\x11", 2)},
                   {4500, std::string("  Viper GTS-R  \0", 16)}};
    return log;
}

TEST(CarFactsTest, AnEmptyHeaderCarIsTakenFromTheVehicleBlock)
{
    const CarCase cases[] = {
        {"header car first", "Lister Storm", true, "\xA0\x0F", "Lister Storm"},
        {"vehicle block", "", true, "\xA0\x0F", "Viper GTS-R"},
        {"no event block", "", false, "\xA0\x0F", ""},
        {"no venue block", "", true, "\x00\x00", ""},
        {"venue past the end", "", true, "\xFF\xFF", ""},
    };
    const test::TempFolder folder;
    for (const CarCase& c : cases) {
        sample::WriteLog(folder.path() / "a.ld", WithVehicleBlock(c));
        const LogFacts facts = ReadListedLog(folder.withSeparator(), {"a.ld", 0});
        EXPECT_EQ(facts.car, c.expected) << c.label;
    }
}

TEST(CarFactsTest, RealLogsOfOtherWritersShowTheirCar)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld", "991ii GT3 R EVO"},
        {"Kyalami-audi_r8_lms_evo-1-2021.12.07-17.59.12.ld", "R8 LMS EVO"},
        {"Sample1.ld", "11A"},
    };
    const test::TempFolder folder;
    for (const auto& [name, car] : cases) {
        test::CopyRealLog(name, folder.path());
        const LogFacts facts = ReadListedLog(folder.withSeparator(), {name, 0});
        EXPECT_EQ(facts.car, car) << name;
        EXPECT_TRUE(facts.hasMarker) << name;
    }
}

}  // namespace
}  // namespace lw::parallel
