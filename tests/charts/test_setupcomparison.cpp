// Two setups side by side and the logs a comparison takes, without a window.
#include "charts/comparedrows.h"
#include "charts/setupcomparison.h"

#include "loglist/loglistloader.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// One side of a row as a text: "-" for a gap, else the values joined by '|'.
std::string Side(const std::optional<QStringList>& values)
{
    // An absent side gives "-", while a present but empty list gives an empty text, so a gap and a
    // setting without values stay apart in the expected strings.
    return values ? values->join(u'|').toStdString() : "-";
}

// Turns each row into "name : left : right", with " *" behind it when differs() holds: Wing with 3
// and 4 becomes "Wing : 3 : 4 *". Comparing these texts checks the pairing, the order of the rows
// and the difference flag at once.
std::vector<std::string> Describe(const std::vector<SetupComparisonRow>& rows)
{
    std::vector<std::string> lines;
    for (const SetupComparisonRow& row : rows)
        lines.push_back(row.name.toStdString() + " : " + Side(row.left) + " : " + Side(row.right) +
                        (row.differs() ? " *" : ""));
    return lines;
}

TEST(SetupLinesTest, ColumnsByTabLinesByCarriageReturn)
{
    // One text holds the edge cases: the empty line gives no entry, a leading tab gives an empty
    // name, the tab after 14 adds no third value, "=" separates where the line has no tab, and
    // what follows the NUL in the Note line is dropped. QStringLiteral takes its length from the
    // literal, so the NUL and the text behind it do reach SetupLines.
    EXPECT_EQ(SetupLines(QStringLiteral("Fuel\t60 L\r\n\r\n\tFL\tFR\r\nGear ratios\t10\t14\t\r\nWing=3\r\nNote\0Hidden\t1")),
              (std::vector<SetupLine>{{"Fuel", {"60 L"}},
                                      {"", {"FL", "FR"}},
                                      {"Gear ratios", {"10", "14"}},
                                      {"Wing", {"3"}},
                                      {"Note", {}}}));
    EXPECT_TRUE(SetupLines(QString()).empty());
    // A line of nothing but spaces counts as empty too.
    EXPECT_TRUE(SetupLines(QStringLiteral("\r\n  \r\n")).empty());
}

// The two sides are raw setup texts, the rows are in the form Describe gives.
struct CompareCase {
    const char* what;
    const char* left;
    const char* right;
    std::vector<std::string> rows;
};

class CompareSetupsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareSetupsTest, LinesUpByName)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(Describe(CompareSetups(SetupLines(QString::fromUtf8(c.left)), SetupLines(QString::fromUtf8(c.right)))),
              c.rows)
        << c.what;
}

// The texts end their lines with a lone carriage return, without a line feed. In the case of
// another order, A and B pair up and C cannot without crossing them, so C shows twice, each time
// with a gap. Tests are named by index because GoogleTest allows no spaces in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareSetupsTest,
    ::testing::Values(
        CompareCase{"alike", "Fuel\t60\rWing\t3\r", "Fuel\t60\rWing\t3\r", {"Fuel : 60 : 60", "Wing : 3 : 3"}},
        CompareCase{"a value differs", "Fuel\t60\rWing\t3\r", "Fuel\t60\rWing\t4\r", {"Fuel : 60 : 60", "Wing : 3 : 4 *"}},
        CompareCase{"a row missing on the right leaves a gap there",
                    "Fuel\t60\rBrake bias\t58\rWing\t3\r",
                    "Fuel\t60\rWing\t3\r",
                    {"Fuel : 60 : 60", "Brake bias : 58 : - *", "Wing : 3 : 3"}},
        CompareCase{"a row missing on the left, at the end",
                    "Fuel\t60\r",
                    "Fuel\t60\rWing\t3\r",
                    {"Fuel : 60 : 60", "Wing : - : 3 *"}},
        CompareCase{"one more value in a row", "Gears\t10\t14\r", "Gears\t10\t14\t18\r", {"Gears : 10|14 : 10|14|18 *"}},
        CompareCase{"a name held twice pairs in turn",
                    "\tFL\tFR\rPressure\t165\t166\r\tRL\tRR\rPressure\t170\t171\r",
                    "\tFL\tFR\rPressure\t165\t166\r\tRL\tRR\rPressure\t170\t172\r",
                    {" : FL|FR : FL|FR", "Pressure : 165|166 : 165|166", " : RL|RR : RL|RR",
                     "Pressure : 170|171 : 170|172 *"}},
        CompareCase{"rows in another order keep each side's order",
                    "A\t1\rB\t2\rC\t3\r",
                    "C\t3\rA\t1\rB\t2\r",
                    {"C : - : 3 *", "A : 1 : 1", "B : 2 : 2", "C : 3 : - *"}},
        CompareCase{"one side without a setup", "Fuel\t60\r", "", {"Fuel : 60 : - *"}},
        CompareCase{"neither", "", "", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SetupComparisonTextTest, TabSeparatedWithHeaderAndGaps)
{
    const std::vector<SetupComparisonRow> rows{{"Fuel", QStringList{"60"}, QStringList{"61"}},
                                               {"Gears", QStringList{"10", "14"}, std::nullopt}};
    // Several values share one cell, joined by a space. A gap is an empty cell whose tab is still
    // written, so each row keeps three columns.
    EXPECT_EQ(SetupComparisonText(rows, "Monza, a.ld", "Spa, b.ld"),
              "Setting\tMonza, a.ld\tSpa, b.ld\nFuel\t60\t61\nGears\t10 14\t\n");
}

// The setup text is the Setup pane's: a log's own TAB columns come back as its lines, a log that
// vanished since the load has none.
TEST(ReadSetupOfLogTest, ReadsTheLogsSetupText)
{
    const test::TempFolder folder;
    sample::SampleLog log;
    log.venue = "Monza";
    log.car = "Viper";
    log.setupText = "Fuel\t60 L\r\nFront wing\t5\r\n";
    sample::WriteLog(folder.path() / "monza.ld", log);
    // Written before the load, so that it gets an entry, and removed before its setup is read.
    sample::WriteLog(folder.path() / "gone.ld", log);
    const std::vector<LogEntry> rows = LoadLogEntries(folder.withSeparator());
    ASSERT_EQ(rows.size(), 2u);
    std::filesystem::remove(folder.path() / "gone.ld");
    // Picked by file name, so the test does not depend on the order in which the logs are loaded.
    const LogEntry& monza = rows[0].fileName == "monza.ld" ? rows[0] : rows[1];
    const LogEntry& gone = rows[0].fileName == "gone.ld" ? rows[0] : rows[1];

    const SetupOfLog read = ReadSetupOfLog(monza, folder.withSeparator());
    EXPECT_EQ(read.label, "Monza, Viper, 2005/03/12 14:37, monza.ld");
    EXPECT_EQ(read.lines, (std::vector<SetupLine>{{"Fuel", {"60 L"}}, {"Front wing", {"5"}}}));
    EXPECT_TRUE(ReadSetupOfLog(gone, folder.withSeparator()).lines.empty());
}

// Two or more checked rows stand alone. With fewer, the highlighted row goes first, unless it is
// the checked one: 3 checked and 7 highlighted give 7, 3. A highlighted row of -1 means none and
// adds nothing.
TEST(ComparedRowsTest, CheckedRowsOrTheHighlightedWithThem)
{
    EXPECT_EQ(ComparedRows({3, 5}, 7), (std::vector<int>{3, 5}));
    EXPECT_EQ(ComparedRows({3}, 7), (std::vector<int>{7, 3}));
    EXPECT_EQ(ComparedRows({3}, 3), (std::vector<int>{3}));
    EXPECT_EQ(ComparedRows({}, 7), (std::vector<int>{7}));
    EXPECT_EQ(ComparedRows({}, -1), (std::vector<int>{}));
    EXPECT_EQ(ComparedRows({1, 2, 3}, -1), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace lw
