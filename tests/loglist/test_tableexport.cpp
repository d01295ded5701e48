// The list's rows as CSV and as tab-separated text.
#include "loglist/tableexport.h"

#include "loglist/logtablemodel.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(CsvText, QuotesCommasQuotesAndLineBreaksOnly)
{
    // Each special cell shows one reason for quotes: a comma, a quote, a line feed, a lone
    // carriage return. The text say "hi" gets its inner quotes doubled and an outer pair added;
    // the ü and the empty cell stay bare.
    const TextTable table{
        {"File", "Name"},
        {"plain.ld", "Rossi"},
        {"a,b.ld", "say \"hi\""},
        {"two\nlines.ld", "cr\rhere"},
        {"Brünn.ld", ""},
    };
    EXPECT_EQ(CsvText(table),
              QString("File,Name\r\n"
                      "plain.ld,Rossi\r\n"
                      "\"a,b.ld\",\"say \"\"hi\"\"\"\r\n"
                      "\"two\nlines.ld\",\"cr\rhere\"\r\n"
                      "Brünn.ld,\r\n"));
}

TEST(TabText, KeepsEveryCellInItsColumn)
{
    // A tab or line break inside a cell would start a new column or row, so each becomes one space
    // and both rows keep two cells.
    const TextTable table{{"File", "Setup"}, {"a\tb.ld", "Wing\t3\nRide\t40"}};
    EXPECT_EQ(TabText(table), QString("File\tSetup\r\na b.ld\tWing 3 Ride 40\r\n"));
}

TEST(TableOf, TakesTheModelsRowsAndLeavesOutAnUnreadBestLapColumn)
{
    LogTableModel model;
    std::vector<LogEntry> rows(2);
    rows[0].fileName = "b.ld";
    rows[0].setText(VenueColumn, "Spa");
    rows[1].fileName = "a.ld";
    rows[1].setText(VenueColumn, "Monza");
    model.setRows(rows);

    // No best laps are set yet, so every row is one cell short. Indexing by VenueColumn still
    // works because the column left out lies behind it.
    const TextTable unread = TableOf(model, BestLapColumn);
    ASSERT_EQ(unread.size(), 3);
    EXPECT_EQ(unread[0].size(), LogColumnCount - 1);
    EXPECT_EQ(unread[0][VenueColumn], model.headerData(VenueColumn, Qt::Horizontal).toString());
    EXPECT_EQ(unread[1][FileColumn], model.data(model.index(0, FileColumn)).toString());

    model.setBestLaps({"1:40,000", "No valid laps"});
    // Only model row 1 is asked for; it lands at index 1, behind the header.
    const TextTable read = TableOf(model, QList<int>{1}, BestLapColumn);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].size(), LogColumnCount);
    EXPECT_EQ(read[1][BestLapColumn], model.data(model.index(1, BestLapColumn)).toString());
    EXPECT_EQ(read[1][FileColumn], model.data(model.index(1, FileColumn)).toString());
}

}  // namespace
}  // namespace lw
