// The quick search's texts: what a needle matches in the block of prepared texts.
#include "loglist/searchtexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lw {
namespace {

LogEntry Row(const QString& file, const QString& venue)
{
    LogEntry row;
    row.setText(FileColumn, file);
    row.setText(VenueColumn, venue);
    return row;
}

struct FindCase {
    const char* needle;
    std::vector<char> held;
};

TEST(SearchTexts, FindMarksEveryTextHoldingTheNeedleAndNoOther)
{
    SearchTexts texts;
    texts.add(Row(QStringLiteral("a.ld"), QStringLiteral("Spa")));
    texts.add(Row(QStringLiteral("b.ld"), QStringLiteral("Monza")));
    texts.add(Row(QStringLiteral("c.ld"), QStringLiteral("SPA-Francorchamps")));
    const FindCase cases[] = {
        {"spa", {1, 0, 1}},
        {"SPA-F", {0, 0, 1}},          // in the last text, up to its end
        {"zA", {0, 1, 0}},
        {"ld", {1, 1, 1}},             // one match a text is enough, several in one are fine
        {"ldspa", {0, 0, 0}},          // the columns of a row are apart
        {"francorchamps\na", {0, 0, 0}},
        {"nowhere", {0, 0, 0}},
    };
    for (const FindCase& c : cases) {
        std::vector<char> held;
        const QByteArray needle = SearchNeedle(QString::fromUtf8(c.needle));
        texts.find(needle, held);
        EXPECT_EQ(held, c.held) << c.needle;
        for (int id = 0; id < texts.count(); ++id)
            EXPECT_EQ(texts.holds(id, needle), held[static_cast<size_t>(id)] != 0) << c.needle << " " << id;
    }
}

TEST(SearchTexts, LetterCaseIsFoldedBeyondAscii)
{
    SearchTexts texts;
    texts.add(Row(QStringLiteral("Jürgen.ld"), QStringLiteral("ÉVORA")));
    std::vector<char> held;
    texts.find(SearchNeedle(QStringLiteral("JÜRGEN")), held);
    EXPECT_EQ(held, std::vector<char>({1}));
    texts.find(SearchNeedle(QStringLiteral("évora")), held);
    EXPECT_EQ(held, std::vector<char>({1}));
}

// The letters at both ends of the alphabet fold, and the characters just beside them do not.
TEST(SearchTexts, TheEndsOfTheAlphabetAreFoldedAndTheirNeighboursAreNot)
{
    SearchTexts texts;
    texts.add(Row(QStringLiteral("Zolder.ld"), QStringLiteral("AZ")));
    texts.add(Row(QStringLiteral("x.ld"), QStringLiteral("@[")));
    texts.add(Row(QStringLiteral("y.ld"), QStringLiteral("`{")));
    const FindCase cases[] = {
        {"zolder", {1, 0, 0}}, {"ZOLDER", {1, 0, 0}}, {"az", {1, 0, 0}},
        {"Az", {1, 0, 0}},     {"@[", {0, 1, 0}},     {"`{", {0, 0, 1}},
    };
    for (const FindCase& c : cases) {
        std::vector<char> held;
        texts.find(SearchNeedle(QString::fromUtf8(c.needle)), held);
        EXPECT_EQ(held, c.held) << c.needle;
    }
}

// A long list is prepared in parts side by side: every text keeps its id across the parts'
// seams, the first and the last included, and one added after them follows on.
TEST(SearchTexts, AssignGivesEachRowOfALongListItsOwnId)
{
    std::vector<LogEntry> rows;
    for (int i = 0; i < 20011; ++i)
        rows.push_back(Row(QStringLiteral("<%1>.ld").arg(i), i % 2 ? QStringLiteral("Spa") : QStringLiteral("Monza")));
    SearchTexts texts;
    texts.add(Row(QStringLiteral("<7>.ld"), QString()));
    texts.assign(rows);
    ASSERT_EQ(texts.count(), 20011);
    std::vector<char> held;
    for (const int id : {0, 5001, 5002, 10004, 10005, 15007, 15008, 20010}) {
        texts.find(SearchNeedle(QStringLiteral("<%1>").arg(id)), held);
        std::vector<char> expected(rows.size());
        expected[static_cast<size_t>(id)] = 1;
        EXPECT_EQ(held, expected) << id;
    }
    texts.find(SearchNeedle(QStringLiteral("spa")), held);
    EXPECT_EQ(std::count(held.begin(), held.end(), 1), 10005);
    EXPECT_EQ(texts.add(Row(QStringLiteral("<new>.ld"), QString())), 20011);
    EXPECT_TRUE(texts.holds(20011, SearchNeedle(QStringLiteral("<NEW>"))));
    EXPECT_TRUE(texts.holds(20010, SearchNeedle(QStringLiteral("MONZA"))));
    EXPECT_FALSE(texts.holds(20010, SearchNeedle(QStringLiteral("<new>"))));
}

TEST(SearchTexts, ClearStartsAnewAndCountsAGeneration)
{
    SearchTexts texts;
    texts.add(Row(QStringLiteral("a.ld"), QStringLiteral("Spa")));
    const unsigned before = texts.generation();
    texts.clear();
    EXPECT_NE(texts.generation(), before);
    EXPECT_EQ(texts.count(), 0);
    EXPECT_FALSE(texts.holds(0, SearchNeedle(QStringLiteral("spa"))));
    std::vector<char> held{1};
    texts.find(SearchNeedle(QStringLiteral("spa")), held);
    EXPECT_TRUE(held.empty());
}

}  // namespace
}  // namespace lw
