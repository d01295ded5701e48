// The lap-time range step: typed times, the step's key, and which best laps it keeps.
#include "loglist/laptimerange.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(ParseLapTimeTest, TimesAsTheListWritesThem)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> ms;
    } cases[] = {
        {"1:42,500", 102500},  {"1:42.500", 102500},   {" 1:42,5 ", 102500}, {"1:42", 102000},
        {"0:31,001", 31001},   {"10:05,000", 605000},  {"1:02:03,004", 3723004},
        {"", std::nullopt},    {"1:60,000", std::nullopt}, {"142500", std::nullopt}, {"1:4,500", std::nullopt},
        {"1:42,5000", std::nullopt}, {"a:42,500", std::nullopt}, {"1:42,", std::nullopt}, {"-1:42,500", std::nullopt},
        {"No valid time", std::nullopt}, {"No valid laps", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLapTime(QString::fromLatin1(c.text)), c.ms) << c.text;
}

TEST(ParseLapTimeRangeTest, EitherSideMayBeEmptyAndANonTimeIsRefused)
{
    QString error;
    EXPECT_EQ(ParseLapTimeRange("1:30,000", "1:45,000", &error), (LapTimeRange{90000, 105000}));
    EXPECT_EQ(ParseLapTimeRange("", "1:45,000", &error), (LapTimeRange{std::nullopt, 105000}));
    EXPECT_EQ(ParseLapTimeRange("1:30", " ", &error), (LapTimeRange{90000, std::nullopt}));
    EXPECT_EQ(ParseLapTimeRange("", "", &error), LapTimeRange{});

    EXPECT_FALSE(ParseLapTimeRange("fast", "1:45,000", &error));
    EXPECT_EQ(error, "The first time \"fast\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or leave it empty.");
    EXPECT_FALSE(ParseLapTimeRange("1:30,000", "1:75", &error));
    EXPECT_TRUE(error.startsWith("The second time \"1:75\"")) << error.toStdString();
    EXPECT_FALSE(ParseLapTimeRange("1:45,000", "1:30,000", &error));
    EXPECT_EQ(error, "The first time lies above the second.");
}

TEST(LapTimeRangeKeyTest, TheKeyReadsBackAsTheRange)
{
    for (const LapTimeRange& range : {LapTimeRange{90000, 105000}, LapTimeRange{std::nullopt, 105001},
                                      LapTimeRange{3723004, std::nullopt}, LapTimeRange{}}) {
        EXPECT_EQ(LapTimeRangeOfKey(LapTimeRangeKey(range)), range) << LapTimeRangeKey(range).toStdString();
    }
    EXPECT_EQ(LapTimeRangeKey({90000, 105000}), "1:30,000 - 1:45,000");
    EXPECT_EQ(LapTimeRangeKey({std::nullopt, 105000}), "- 1:45,000");
}

TEST(BestLapInRangeTest, BothEndsIncludedAndNoGoodLapInNoRange)
{
    const LapTimeRange range{90000, 105000};
    EXPECT_TRUE(BestLapInRange("1:30,000", range));
    EXPECT_TRUE(BestLapInRange("1:45,000", range));
    EXPECT_FALSE(BestLapInRange("1:45,001", range));
    EXPECT_FALSE(BestLapInRange("1:29,999", range));
    EXPECT_FALSE(BestLapInRange("No valid time", range));
    EXPECT_FALSE(BestLapInRange("", LapTimeRange{}));
    EXPECT_TRUE(BestLapInRange("59:59,999", LapTimeRange{}));
}

}  // namespace
}  // namespace lw
