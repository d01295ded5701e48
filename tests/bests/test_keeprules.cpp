// What a clean-up keeps, without a window.
#include "bests/keeprules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

// One row of the clean-up table. A log without a best lap holds nullopt, and the name stays empty
// unless a row gives one.
struct Log {
    const char* file;
    const char* venue;
    const char* car;
    const char* weather;
    const char* dateTime;                 // as the list shows it
    std::optional<std::uint32_t> bestLapMs;
    const char* name = "";
};

// Today is 2025/06/30 12:00.
const QDateTime Now(QDate(2025, 6, 30), QTime(12, 0));

// Rows() and Laps() both walk this table in order, so a row number means the same log in each.
// "tie late.ld" stands before "tie early.ld" so that taking the first row of a tie would give the
// wrong result.
const std::vector<Log> Season = {
    {"spa1.ld", "Spa", "Ferrari", "Dry", "2025/01/10 10:00", 140000},
    {"spa2.ld", "Circuit de Spa", "Ferrari", "Dry", "2025/01/11 10:00", 141000},   // the same group as spa1
    {"spa3.ld", "Spa", "Ferrari", "Dry", "2025/01/12 10:00", 144000},
    {"spa wet.ld", "Spa", "Ferrari", "Wet", "2025/01/13 10:00", 150000},
    {"spa viper.ld", "Spa", "Viper", "Dry", "2025/01/14 10:00", 145000},
    {"tie late.ld", "Monza", "Ferrari", "Dry", "2025/02/02 10:00", 100000},
    {"tie early.ld", "Monza", "Ferrari", "Dry", "2025/02/01 10:00", 100000},
    {"recent.ld", "Monza", "Ferrari", "Dry", "2025/06/20 09:00", 109000},
    {"empty.ld", "Brno", "Ferrari", "Dry", "2025/03/01 10:00", std::nullopt},
    {"baddate.ld", "Brno", "Ferrari", "Dry", "99/99/2005", 120000},
    {"noted.ld", "Brno", "Ferrari", "Dry", "2025/03/02 10:00", 125000, "Rossi ENGINE test"},
};

std::vector<LogEntry> Rows()
{
    std::vector<LogEntry> rows;
    for (const Log& log : Season) {
        LogEntry& row = rows.emplace_back();
        row.fileName = log.file;
        row.setText(VenueColumn, QString::fromUtf8(log.venue));
        row.setText(CarColumn, QString::fromUtf8(log.car));
        row.setText(WeatherColumn, QString::fromUtf8(log.weather));
        row.setText(DateTimeColumn, QString::fromUtf8(log.dateTime));
        row.setText(NameColumn, QString::fromUtf8(log.name));
    }
    return rows;
}

// The lap results that go with Rows(), index by index: three good laps for a log with a best time,
// none for a log without.
std::vector<LogLaps> Laps()
{
    std::vector<LogLaps> laps;
    for (const Log& log : Season)
        laps.push_back({log.bestLapMs, log.bestLapMs ? 3 : 0});
    return laps;
}

// Switches all five rules off and lets set turn on what a case needs, so the result does not hang
// on which rules are on by default. Counts, days, percentages and the text keep their defaults
// unless set changes them.
KeepRules Only(void (*set)(KeepRules&))
{
    KeepRules rules;
    rules.keepBest = rules.keepRecent = rules.keepNearBest = rules.keepContaining = rules.keepWithoutLaps = false;
    set(rules);
    return rules;
}

// The rules of one case and the files that must stay, listed in the order of Season because the
// test collects them row by row.
struct RuleCase {
    const char* what;
    KeepRules rules;
    bool byWeather;
    std::vector<std::string> staying;
};

class KeepRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KeepRuleTable, KeepsWhatTheRulesSay)
{
    const std::vector<LogEntry> rows = Rows();
    const CleanupPlan plan = PlanCleanup(rows, Laps(), GetParam().rules, Now, GetParam().byWeather);

    std::vector<std::string> staying;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!plan.goes[row])
            staying.push_back(rows[row].fileName.string());
    }
    EXPECT_EQ(staying, GetParam().staying);
    // The plan's two totals must agree with its flags for each row and together cover all the
    // rows.
    EXPECT_EQ(plan.staying, static_cast<int>(staying.size()));
    EXPECT_EQ(plan.going + plan.staying, static_cast<int>(rows.size()));
}

// In "best_two", Monza keeps both 100000 logs and drops the 109000. "recent_none" reaches back to
// 2025/06/25 12:00, which leaves out the log of 06/20. For "near_best", Monza's limit is 103000
// and Brno's 123600, so "recent.ld" and "noted.ld" go. "defaults" gives the files of "best_one"
// plus "recent.ld". The last argument turns what into the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cleanup, KeepRuleTable, ::testing::Values(
    // The best of each venue key and car; a tie goes to the earlier log; logs without laps go.
    RuleCase{"best_one", Only([](KeepRules& r) { r.keepBest = true; }), false,
             {"spa1.ld", "spa viper.ld", "tie early.ld", "baddate.ld"}},
    RuleCase{"best_two", Only([](KeepRules& r) { r.keepBest = true; r.bestCount = 2; }), false,
             {"spa1.ld", "spa2.ld", "spa viper.ld", "tie late.ld", "tie early.ld", "baddate.ld", "noted.ld"}},
    RuleCase{"best_by_weather", Only([](KeepRules& r) { r.keepBest = true; }), true,
             {"spa1.ld", "spa wet.ld", "spa viper.ld", "tie early.ld", "baddate.ld"}},
    // Newer than 30 days before 2025/06/30 12:00; a date that is no date is not recent.
    RuleCase{"recent", Only([](KeepRules& r) { r.keepRecent = true; r.recentDays = 30; }), false, {"recent.ld"}},
    RuleCase{"recent_none", Only([](KeepRules& r) { r.keepRecent = true; r.recentDays = 5; }), false, {}},
    // Within 3 % of 140.000: up to 144.200.
    RuleCase{"near_best", Only([](KeepRules& r) { r.keepNearBest = true; r.nearBestPercent = 3; }), false,
             {"spa1.ld", "spa2.ld", "spa3.ld", "spa viper.ld", "tie late.ld", "tie early.ld", "baddate.ld"}},
    // In the name, the file name, any letter case; an empty text keeps nothing.
    RuleCase{"containing", Only([](KeepRules& r) { r.keepContaining = true; r.containedText = "engine"; }), false,
             {"noted.ld"}},
    RuleCase{"containing_file", Only([](KeepRules& r) { r.keepContaining = true; r.containedText = "WET"; }), false,
             {"spa wet.ld"}},
    RuleCase{"containing_empty", Only([](KeepRules& r) { r.keepContaining = true; }), false, {}},
    RuleCase{"without_laps", Only([](KeepRules& r) { r.keepWithoutLaps = true; }), false, {"empty.ld"}},
    RuleCase{"no_rule", Only([](KeepRules&) {}), false, {}},
    // The rules add up.
    RuleCase{"defaults", KeepRules{}, false,
             {"spa1.ld", "spa viper.ld", "tie early.ld", "recent.ld", "baddate.ld"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Seconds may be present or absent. Month 23 and an empty text both give an invalid QDateTime,
// rather than a date with day and month swapped.
TEST(RowDateTime, ReadsTheListsDateAndNothingElse)
{
    LogEntry row;
    for (const auto& [shown, expected] : std::vector<std::pair<QString, QDateTime>>{
             {"2005/11/23 09:53:00", QDateTime(QDate(2005, 11, 23), QTime(9, 53))},
             {"2005/11/23 09:53", QDateTime(QDate(2005, 11, 23), QTime(9, 53))},
             {"2005/23/11 09:53", QDateTime()},
             {"", QDateTime()}}) {
        row.setText(DateTimeColumn, shown);
        EXPECT_EQ(RowDateTime(row), expected) << shown.toStdString();
    }
}

}  // namespace
}  // namespace lw
