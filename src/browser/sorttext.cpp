#include "sorttext.h"

#include <algorithm>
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

std::vector<std::size_t> SortOrder(const std::vector<QStringView>& texts, bool descending)
{
    std::size_t total = 0;
    for (const auto text : texts)
        total += static_cast<std::size_t>(text.size());
    std::u16string block;
    block.reserve(total);
    std::vector<SortKey> keys;
    keys.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        keys.push_back({block.size(), static_cast<std::size_t>(texts[i].size()), i});
        block.append(View(texts[i]));
    }
    const std::u16string_view all(block);
    const auto text = [&](const SortKey& key) {
        return QStringView(all.data() + key.offset, static_cast<qsizetype>(key.length));
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        return descending ? CompareSortText(text(b), text(a)) < 0 : CompareSortText(text(a), text(b)) < 0;
    });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys)
        order.push_back(key.index);
    return order;
}

}  // namespace lw
