/*
 * Checks a comparison that reads runs of digits as numbers, and the sort that must agree with it.
 * CompareSortText is tested on single pairs, then as a total order over each triple of a list,
 * then inside std::sort. SortOrder returns positions instead of texts, and its result is compared
 * with a stable sort by CompareSortText in both directions. A change to the rules of one of the
 * two therefore has to be made in the other as well.
 */
#include "loglist/sorttext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lw {
namespace {

// Reduces a result to -1, 0 or 1, because the tests rely on the sign of a comparison and not on
// its size.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

struct OrderCase {
    QString a;
    QString b;
    int order;
};

TEST(CompareSortTextTest, ComparesDigitRunsByValueAndTheRestByCharacter)
{
    // In "9:59,999" against "10:05,000" the runs 9 and 10 decide, where plain characters would put
    // the 1 first. Runs of equal value are ordered by their zeros, fewer first, before anything
    // behind them is looked at: "a7b" precedes "a07a" although b follows a. The runs of over
    // twenty digits do not fit a 64-bit integer. Letters go by character code, so "Z" precedes
    // "a".
    const OrderCase cases[] = {
        {"9:59,999", "10:05,000", -1},
        {"1:19,002", "1:23,456", -1},
        {"59:59,999", "60:00,000", -1},
        {"10:05,000", "No valid laps", -1},
        {"0:30,001", "No valid time", -1},
        {"No valid laps", "No valid time", -1},
        {"", "0:30,001", -1},
        {"1:23,456", "1:23,456", 0},
        {"2005/12/03 14:37", "2005/12/03 09:05", 1},
        {"2004/12/31 23:59", "2005/01/01 00:00", -1},
        {"log2", "log10", -1},
        {"7", "007", -1},
        {"007", "07", 1},
        {"0", "00", -1},
        {"a7b", "a07a", -1},
        {"a7b", "a08a", -1},
        {"99999999999999999999999", "100000000000000000000000", -1},
        {"Z", "a", -1},
        {"Monza", "monza", -1},
        {"abc", "abcd", -1},
        {"1", "1a", -1},
        {"a", "1", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareSortText(c.a, c.b)), c.order) << c.a.toStdString() << " vs " << c.b.toStdString();
        // The swapped call must give the opposite sign, which a sort relies on.
        EXPECT_EQ(Sign(CompareSortText(c.b, c.a)), -c.order) << c.b.toStdString() << " vs " << c.a.toStdString();
    }
}

// A sort needs a strict weak order: only equal texts compare equal, and the order is transitive.
TEST(CompareSortTextTest, IsATotalOrder)
{
    // "/" and ":" are the characters just below "0" and just above "9", where a mistake about what
    // is a digit would show.
    const QStringList texts = {"", "0", "00", "000", "01", "1", "10", "a", "a0", "a00", "a01", "a1", "a1b",
                               "a01b", "1a", "01a", "9:59,999", "10:05,000", "No valid laps", "/", ":", "A"};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            // Texts such as "1" and "01" have the same value but must not compare equal; the count
            // of zeros separates them.
            EXPECT_EQ(CompareSortText(a, b) == 0, a == b) << a.toStdString() << " vs " << b.toStdString();
            for (const auto& c : texts) {
                if (CompareSortText(a, b) < 0 && CompareSortText(b, c) < 0) {
                    EXPECT_LT(CompareSortText(a, c), 0)
                        << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
                }
            }
        }
    }
}

TEST(CompareSortTextTest, PutsBestLapsInOrderOfTimeAndTheMessagesLast)
{
    // The messages come last because "N" has a higher code than any digit, and "laps" precedes
    // "time" by its first letter.
    std::vector<QString> bestLaps = {"1:23,456", "No valid time", "1:19,002", "10:05,000", "No valid laps", "2:01,000"};
    std::sort(bestLaps.begin(), bestLaps.end(),
              [](const QString& a, const QString& b) { return CompareSortText(a, b) < 0; });
    const std::vector<QString> expected = {"1:19,002", "1:23,456", "2:01,000", "10:05,000", "No valid laps", "No valid time"};
    EXPECT_EQ(bestLaps, expected);
}

// The expected order holds positions in texts: {1, 3, 0, 2} means that the second text comes
// first, then the fourth.
struct SortOrderCase {
    const char* what;
    QStringList texts;
    bool descending;
    std::vector<std::size_t> order;
};

TEST(SortOrderTest, SortsStablyEitherWay)
{
    // Descending is not the ascending result reversed. For b, a, b, a it gives {0, 2, 1, 3}, with
    // equal texts still in their first order, while a reversal would give {2, 0, 3, 1}.
    const SortOrderCase cases[] = {
        {"lap times ascending", {"10:05,000", "1:19,002", "No valid time", "9:59,999"}, false, {1, 3, 0, 2}},
        {"dates descending", {"2004/12/31 23:59", "2005/01/01 00:00", "2003/06/01 10:00"}, true, {1, 0, 2}},
        {"equal texts keep their order ascending", {"b", "a", "b", "a"}, false, {1, 3, 0, 2}},
        {"equal texts keep their order descending", {"b", "a", "b", "a"}, true, {0, 2, 1, 3}},
        {"empty texts first", {"1:00,000", "", "No valid laps", ""}, false, {1, 3, 0, 2}},
        {"no texts", {}, false, {}},
    };
    for (const auto& c : cases) {
        // The views own no characters, so the texts must outlive them.
        const std::vector<QStringView> views(c.texts.begin(), c.texts.end());
        EXPECT_EQ(SortOrder(views, c.descending), c.order) << c.what;
    }
}

// SortOrder's order of texts, both ways, must be a stable sort by CompareSortText.
void ExpectTheOrderOfCompareSortText(const QStringList& texts)
{
    const std::vector<QStringView> views(texts.begin(), texts.end());
    for (const bool descending : {false, true}) {
        std::vector<std::size_t> expected(texts.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = i;
        // For descending the arguments are swapped rather than the result negated. A negated
        // "less" would be true for equal texts, which is no strict order and would break the sort.
        std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
            return descending ? CompareSortText(texts[b], texts[a]) < 0 : CompareSortText(texts[a], texts[b]) < 0;
        });
        EXPECT_EQ(SortOrder(views, descending), expected) << (descending ? "descending" : "ascending");
    }
}

// SortOrder compares prepared keys instead of the texts: its order must be CompareSortText's for
// the texts where digit runs meet other characters, leading zeros and long runs.
TEST(SortOrderTest, KeepsTheOrderOfCompareSortText)
{
    // Covers the edges of what counts as a digit: the character just below "0", digits from
    // another script and the highest 16-bit unit. The last two texts are equal, so their positions
    // show whether the sort is stable.
    const QStringList texts = {"", "0", "00", "000", "01", "1", "10", "a", "a0", "a00", "a01", "a1", "a1b", "a01b",
                               "1a", "01a", "9:59,999", "10:05,000", "No valid laps", "/", ":", "A", "a7b", "a07a",
                               "a08a", "99999999999999999999999", "100000000000000000000000", "0100000000000000000000000",
                               "2005/12/03 14:37", "2005/12/03 09:05", "2005/12/3 09:05", QString::fromUtf8("Zolder \u00e9"),
                               QString::fromUtf8("\u0660\u0661"), QString(QChar(0xFFFF)), QString(QChar(0x0030 - 1)),
                               "log2.ld", "log10.ld", "log010.ld", "1:23,456", "1:23,456"};
    ExpectTheOrderOfCompareSortText(texts);
}

// A long list is sorted in parts that are merged: equal texts must keep their order across parts.
TEST(SortOrderTest, ALongListSortsStablyAcrossItsParts)
{
    QStringList texts;
    // The factors scatter the values: 13 different minutes and 60 seconds make 780 different
    // texts, so each occurs 38 or 39 times, spread over the whole list. Parts merged in another
    // order would show up in the positions.
    for (int i = 0; i < 30000; ++i)
        texts.append(QStringLiteral("%1:%2,000").arg(i * 7919 % 13).arg(i * 7 % 60, 2, 10, QLatin1Char('0')));
    ExpectTheOrderOfCompareSortText(texts);
}

}  // namespace
}  // namespace lw
