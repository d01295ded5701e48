// The time axis of the lap charts: which laps are racing laps, where the axis runs, which bars are
// clipped, on a table of lap sets.
#include "charts/laptimescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace lw {
namespace {

using Role = LapRole;

constexpr std::uint32_t Ms(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t millis = 0)
{
    return (minutes * 60 + seconds) * 1000 + millis;
}

struct ScaleCase {
    const char* label;
    std::vector<std::uint32_t> times;
    LapScaleRule rule;
    std::vector<Role> roles;
    std::vector<bool> clipped;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.label; }

class LapTimeScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// Besides each case's roles and clipped bars: the axis never starts at 0:00 and starts at or below
// the fastest lap; every racing lap fits below its top, every lap above the top is clipped.
TEST_P(LapTimeScaleTest, RacingLapsSetTheAxisAndSlowerLapsAreClipped)
{
    const ScaleCase& c = GetParam();
    const LapTimeScale scale = ScaleLapTimes(c.times, c.rule);
    EXPECT_EQ(scale.roles, c.roles);
    EXPECT_EQ(scale.clipped, c.clipped);
    ASSERT_GE(scale.ticksMs.size(), 2u);
    EXPECT_EQ(scale.lowMs, scale.ticksMs.front());
    EXPECT_EQ(scale.highMs, scale.ticksMs.back());
    EXPECT_GT(scale.lowMs, 0u);
    EXPECT_TRUE(std::is_sorted(scale.ticksMs.begin(), scale.ticksMs.end()));
    for (std::size_t lap = 0; lap < c.times.size(); ++lap) {
        if (scale.roles[lap] == Role::NoTime)
            continue;
        EXPECT_GE(c.times[lap], scale.lowMs) << "lap " << lap;
        if (scale.roles[lap] == Role::Racing) {
            EXPECT_LT(c.times[lap], scale.highMs) << "lap " << lap;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    LapSets, LapTimeScaleTest,
    ::testing::Values(
        ScaleCase{"pit_lap_among_racing_laps",
                  {Ms(2, 17, 500), Ms(2, 18, 200), Ms(2, 19), Ms(10, 12), Ms(2, 17, 900)},
                  SessionLaps,
                  {Role::Racing, Role::Racing, Role::Racing, Role::InLap, Role::Racing},
                  {false, false, false, true, false}},
        ScaleCase{"slow_out_lap",
                  {Ms(2, 7), Ms(1, 40, 300), Ms(1, 45), Ms(1, 42, 100)},
                  SessionLaps,
                  {Role::OutLap, Role::Racing, Role::Racing, Role::Racing},
                  {true, false, false, false}},
        ScaleCase{"standing_start_first_lap_is_racing",
                  {Ms(1, 41), Ms(1, 40), Ms(1, 42)},
                  SessionLaps,
                  {Role::Racing, Role::Racing, Role::Racing},
                  {false, false, false}},
        // 1:47 is 107 % of 1:40 to the millisecond; 1:48 lies above the limit but below the top tick.
        ScaleCase{"in_lap_just_above_the_limit_fits",
                  {Ms(1, 40), Ms(1, 47), Ms(1, 48)},
                  SessionLaps,
                  {Role::Racing, Role::Racing, Role::InLap},
                  {false, false, false}},
        ScaleCase{"no_good_lap",
                  {0, Ms(0, 20), Ms(0, 30)},
                  SessionLaps,
                  {Role::NoTime, Role::NoTime, Role::NoTime},
                  {false, false, false}},
        ScaleCase{"no_lap", {}, SessionLaps, {}, {}},
        ScaleCase{"empty_slots_between_laps",
                  {0, Ms(1, 30), Ms(0, 12), Ms(1, 31), Ms(3, 5)},
                  SessionLaps,
                  {Role::NoTime, Role::Racing, Role::NoTime, Role::Racing, Role::InLap},
                  {false, false, false, false, true}},
        // A season improves by more than a session's spread; its first log leaves no pits.
        ScaleCase{"season_of_best_laps",
                  {Ms(1, 50), Ms(1, 45), Ms(1, 40), Ms(10, 12)},
                  SeasonBests,
                  {Role::Racing, Role::Racing, Role::Racing, Role::InLap},
                  {false, false, false, true}},
        ScaleCase{"damaged_time_near_the_top",
                  {UINT32_MAX, Ms(1, 40), UINT32_MAX - 1},
                  SessionLaps,
                  {Role::OutLap, Role::Racing, Role::InLap},
                  {true, false, true}}),
    [](const auto& info) { return std::string(info.param.label); });

// The pit lap's case worked through: the fastest 2:17.500, the slowest racing 2:19.000, room below
// of a second (a third of their spread is less), half-second steps from 2:16.0, and the top one
// step above the slowest racing lap.
TEST(LapTimeScale, PitLapSessionWorkedThrough)
{
    const LapTimeScale scale = ScaleLapTimes({Ms(2, 17, 500), Ms(2, 18, 200), Ms(2, 19), Ms(10, 12), Ms(2, 17, 900)});
    EXPECT_EQ(scale.racingLimitMs, Ms(2, 27, 125));
    EXPECT_EQ(scale.lowMs, Ms(2, 16));
    EXPECT_EQ(scale.highMs, Ms(2, 19, 500));
    EXPECT_EQ(scale.ticksMs.size(), 8u);
}

TEST(LapTimeScale, WithoutAGoodLapTheAxisShowsTheThresholdsNeighbourhood)
{
    const LapTimeScale scale = ScaleLapTimes({Ms(0, 25)});
    EXPECT_EQ(scale.racingLimitMs, 0u);
    EXPECT_LE(scale.lowMs, Ms(0, 30));
    EXPECT_GE(scale.highMs, Ms(1, 0));
}

}  // namespace
}  // namespace lw
