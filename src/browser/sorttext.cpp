#include "sorttext.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

namespace {

bool IsDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

std::size_t DigitRunEnd(std::u16string_view text, std::size_t start)
{
    while (start < text.size() && IsDigit(text[start]))
        ++start;
    return start;
}

std::u16string_view WithoutLeadingZeros(std::u16string_view digits)
{
    const auto first = digits.find_first_not_of(u'0');
    return first == std::u16string_view::npos ? std::u16string_view() : digits.substr(first);
}

int Sign(bool less)
{
    return less ? -1 : 1;
}

// Two runs of digits by value; of equal values the one with fewer leading zeros comes first,
// so that different texts never compare equal. Runs of any length, without overflow.
int CompareNumbers(std::u16string_view a, std::u16string_view b)
{
    const auto aValue = WithoutLeadingZeros(a);
    const auto bValue = WithoutLeadingZeros(b);
    if (aValue.size() != bValue.size())
        return Sign(aValue.size() < bValue.size());
    if (const int order = aValue.compare(bValue); order != 0)
        return Sign(order < 0);
    if (a.size() != b.size())
        return Sign(a.size() < b.size());
    return 0;
}

std::u16string_view View(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

// One text of a sort, as a place in the gathered block.
struct SortKey {
    std::size_t offset;
    std::size_t length;
    std::size_t index;
};

std::size_t CommonLength(std::u16string_view a, std::u16string_view b)
{
    const std::size_t length = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < length && a[i] == b[i])
        ++i;
    return i;
}

}  // namespace

// Outside runs of digits the texts compare by UTF-16 code unit, so letter case counts
// ("a" after "Z"). A run of digits against any other character compares as its first digit.
// The common beginning of the two texts is skipped first, back to the start of the run of digits
// it ends in, since equal runs and equal characters decide nothing.
int CompareSortText(const QString& a, const QString& b)
{
    return CompareSortText(QStringView(a), QStringView(b));
}

int CompareSortText(QStringView a, QStringView b)
{
    const auto x = View(a);
    const auto y = View(b);
    std::size_t i = CommonLength(x, y);
    while (i > 0 && IsDigit(x[i - 1]))
        --i;
    std::size_t j = i;
    while (i < x.size() && j < y.size()) {
        if (IsDigit(x[i]) && IsDigit(y[j])) {
            const auto xEnd = DigitRunEnd(x, i);
            const auto yEnd = DigitRunEnd(y, j);
            if (const int order = CompareNumbers(x.substr(i, xEnd - i), y.substr(j, yEnd - j)); order != 0)
                return order;
            i = xEnd;
            j = yEnd;
            continue;
        }
        if (x[i] != y[j])
            return Sign(x[i] < y[j]);
        ++i;
        ++j;
    }
    const bool xLeft = i < x.size();
    const bool yLeft = j < y.size();
    if (xLeft == yLeft)
        return 0;
    return Sign(yLeft);
}

namespace {

// Where a run of digits stands in a sort key. No other character is a digit, and a run against
// any other character compares as one of '0' to '9', all of which lie on the same side of it.
constexpr char DigitRunMark = '0';

// A count in as few bytes as keep the order of counts: one below 255, else 255 and eight bytes.
void AppendCount(std::string& key, std::size_t count)
{
    if (count < 0xFF) {
        key.push_back(static_cast<char>(count));
        return;
    }
    key.push_back(static_cast<char>(0xFF));
    for (int shift = 56; shift >= 0; shift -= 8)
        key.push_back(static_cast<char>((static_cast<std::uint64_t>(count) >> shift) & 0xFF));
}

// A UTF-16 code unit in UTF-8's layout, which keeps the order of the values as bytes compare.
void AppendUnit(std::string& key, char16_t unit)
{
    if (unit < 0x80) {
        key.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        key.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        key.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        key.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        key.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        key.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

// The text rewritten so that comparing keys byte by byte gives CompareSortText's order: a run of
// digits becomes its mark, its length without leading zeros, those digits and the number of
// leading zeros, so that a greater value, then fewer leading zeros, decide as CompareNumbers
// does. The other code units keep their order.
void AppendSortKey(std::string& key, std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            AppendUnit(key, text[i++]);
            continue;
        }
        const std::size_t end = DigitRunEnd(text, i);
        const auto run = text.substr(i, end - i);
        const auto value = WithoutLeadingZeros(run);
        key.push_back(DigitRunMark);
        AppendCount(key, value.size());
        for (const char16_t digit : value)
            key.push_back(static_cast<char>(digit));
        AppendCount(key, run.size() - value.size());
        i = end;
    }
}

}  // namespace

// The keys are built once per text, so that the sort's many comparisons are plain byte
// comparisons.
std::vector<std::size_t> SortOrder(const std::vector<QStringView>& texts, bool descending)
{
    std::string block;
    std::vector<SortKey> keys;
    keys.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t offset = block.size();
        AppendSortKey(block, View(texts[i]));
        keys.push_back({offset, block.size() - offset, i});
    }
    const std::string_view all(block);
    const auto key = [&](const SortKey& k) { return all.substr(k.offset, k.length); };
    std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        return descending ? key(b) < key(a) : key(a) < key(b);
    });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& k : keys)
        order.push_back(k.index);
    return order;
}

}  // namespace lw
