/*
 * Checks how the text of a list column turns into a filter key, and that listing the entries of a
 * box and matching a row both go by that key. FilterKey is tested on bare texts; FilterEntries and
 * MatchesFilter get rows that carry the text in the column belonging to the box. Each test walks
 * its own table of cases and shares no state with the others.
 */
#include "loglist/filters.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

LogEntry RowWith(int box, const QString& text)
{
    LogEntry row;
    row.setText(FilterColumn(box), text);
    return row;
}

struct KeyCase {
    int box;
    QString text;
    QString key;
};

TEST(FilterKeyTest, AppliesEachBoxsRule)
{
    // Box 1 shortens a text ending in "Spa", capital S included, so "Le spa" stays whole. Box 3
    // drops the time after the date, but "// " keeps its trailing space, so cutting at the first
    // space would fail here.
    const KeyCase cases[] = {
        {1, "Spa", "Spa"},
        {1, "Circuit de Spa", "Spa"},
        {1, "Le spa", "Le spa"},
        {1, "Spa-Francorchamps", "Spa-Francorchamps"},
        {1, "pa", "pa"},
        {1, "", ""},
        {0, "Circuit de Spa", "Circuit de Spa"},
        {3, "2005/12/03 14:37", "2005/12/03"},
        {3, "2005/12/03", "2005/12/03"},
        {3, "// ", "// "},
        {3, "", ""},
        {2, "Lister Storm", "Lister Storm"},
        {7, "Rain", "Rain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterKey(c.box, c.text), c.key) << "box " << c.box << " text " << c.text.toStdString();
}

struct EntriesCase {
    const char* what;
    int box;
    QStringList texts;
    QStringList entries;
};

// FilterEntries must give what AddFilterValue gives row after row.
TEST(FilterEntriesTest, ListsEachKeyOnceInOrderOfFirstAppearance)
{
    const EntriesCase cases[] = {
        {"Spa and a longer venue ending in Spa", 1, {"Spa", "Monza", "Circuit de Spa"}, {"Spa", "Monza"}},
        {"a lower-case spa keeps its own entry", 1, {"Circuit de Spa", "Le spa"}, {"Spa", "Le spa"}},
        {"one day at two times", 3, {"2005/12/03 14:37", "2005/12/03 09:05", "2004/01/01 10:00"},
         {"2005/12/03", "2004/01/01"}},
        {"an empty column", 5, {"Round 1", "", "Round 1", ""}, {"Round 1", ""}},
        {"letter case counts", 0, {"jan", "Jan", "JAN", "jan"}, {"jan", "Jan", "JAN"}},
        {"no rows", 2, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<LogEntry> rows;
        QStringList added;
        // Both ways get the same texts in the same order. In the first case the third text,
        // "Circuit de Spa", has the key "Spa" that is already listed, so two entries remain.
        for (const auto& text : c.texts) {
            rows.push_back(RowWith(c.box, text));
            AddFilterValue(added, c.box, text);
        }
        EXPECT_EQ(added, c.entries) << c.what;
        EXPECT_EQ(FilterEntries(c.box, rows), c.entries) << c.what;
    }
}

TEST(FilterEntriesTest, ReadsOnlyTheBoxsColumn)
{
    LogEntry row;
    // Each column holds its own number, so the entry tells which column was read: box 0 must give
    // "1".
    for (int column = 0; column < LogColumnCount; ++column)
        row.setText(column, QString::number(column));
    for (int box = 0; box < FilterBoxCount; ++box)
        EXPECT_EQ(FilterEntries(box, {row}), QStringList{QString::number(box + 1)}) << "box " << box;
}

struct MatchCase {
    int box;
    QString text;
    QString value;
    bool matches;
};

TEST(MatchesFilterTest, ComparesTheRowsKeyExactly)
{
    // The value is neither trimmed nor case-folded, and an empty value matches only an empty text,
    // not every row.
    const MatchCase cases[] = {
        {1, "Circuit de Spa", "Spa", true},
        {1, "Spa", "Spa", true},
        {1, "Le spa", "Spa", false},
        {3, "2005/12/03 14:37", "2005/12/03", true},
        {3, "2005/12/04 14:37", "2005/12/03", false},
        {0, "Jan", "jan", false},
        {0, "Jan", "Jan ", false},
        {6, "", "", true},
        {6, "Race", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilter(c.box, RowWith(c.box, c.text), c.value), c.matches)
            << "box " << c.box << " text " << c.text.toStdString() << " value " << c.value.toStdString();
}

}  // namespace
}  // namespace lw
