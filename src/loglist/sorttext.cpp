#include "loglist/sorttext.h"

#include "parallel/parallelmap.h"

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

namespace {

// One text of a sort: its key and its place among the texts. The place decides between equal
// keys, which makes the order stable without the buffer that a stable sort would allocate.
struct SortKey {
    std::string_view key;
    std::size_t index;
};

bool Before(const SortKey& a, const SortKey& b, bool descending)
{
    const int order = a.key.compare(b.key);
    if (order != 0)
        return descending ? order > 0 : order < 0;
    return a.index < b.index;
}

// Below this many texts a part is not worth a thread of its own.
constexpr std::size_t TextsPerPart = 4096;

// No code unit takes more than four bytes of a key (a run of one digit: mark, count, digit,
// count), so a block this large never grows while the keys point into it.
std::size_t KeyBytes(const std::vector<QStringView>& texts, std::size_t begin, std::size_t end)
{
    std::size_t units = 0;
    for (std::size_t i = begin; i < end; ++i)
        units += static_cast<std::size_t>(texts[i].size());
    return 4 * units + 18;
}

// The memory of a sort is taken on the calling thread alone: what the helper threads took would
// stay with them, in pools of their own, long after the sort.
struct SortPart {
    std::size_t begin;
    std::size_t end;
    std::string block;
    std::vector<SortKey> keys;
};

void SortPartKeys(const std::vector<QStringView>& texts, SortPart& part, bool descending)
{
    for (std::size_t i = part.begin; i < part.end; ++i) {
        const std::size_t offset = part.block.size();
        AppendSortKey(part.block, View(texts[i]));
        part.keys.push_back({std::string_view(part.block).substr(offset), i});
    }
    std::sort(part.keys.begin(), part.keys.end(),
              [descending](const SortKey& a, const SortKey& b) { return Before(a, b, descending); });
}

}  // namespace

// The keys are built once per text, so that the sort's many comparisons are plain byte
// comparisons. A long list is sorted in parts on the parallel map, which are then merged in
// pairs, also in parallel.
std::vector<std::size_t> SortOrder(const std::vector<QStringView>& texts, bool descending)
{
    const std::size_t count = texts.size();
    const unsigned threads = parallel::WorkerCount();
    const std::size_t partCount = std::clamp<std::size_t>(count / TextsPerPart, 1, threads);
    std::vector<SortPart> parts(partCount);
    for (std::size_t p = 0; p < partCount; ++p) {
        SortPart& part = parts[p];
        part.begin = count * p / partCount;
        part.end = count * (p + 1) / partCount;
        part.block.reserve(KeyBytes(texts, part.begin, part.end));
        part.keys.reserve(part.end - part.begin);
    }
    parallel::MapControl control;
    parallel::ParallelMap(
        partCount,
        [&](std::size_t p) {
            SortPartKeys(texts, parts[p], descending);
            return char{};
        },
        control, threads);

    std::vector<std::vector<SortKey>> sorted;
    for (SortPart& part : parts)
        sorted.push_back(std::move(part.keys));
    while (sorted.size() > 1) {
        std::vector<std::vector<SortKey>> merged((sorted.size() + 1) / 2);
        for (std::size_t pair = 0; pair < merged.size(); ++pair) {
            if (2 * pair + 1 == sorted.size())
                merged[pair] = std::move(sorted[2 * pair]);
            else
                merged[pair].resize(sorted[2 * pair].size() + sorted[2 * pair + 1].size());
        }
        parallel::MapControl round;
        parallel::ParallelMap(
            merged.size(),
            [&](std::size_t pair) {
                if (2 * pair + 1 < sorted.size())
                    std::merge(sorted[2 * pair].begin(), sorted[2 * pair].end(), sorted[2 * pair + 1].begin(),
                               sorted[2 * pair + 1].end(), merged[pair].begin(),
                               [descending](const SortKey& a, const SortKey& b) { return Before(a, b, descending); });
                return char{};
            },
            round, threads);
        sorted = std::move(merged);
    }
    std::vector<std::size_t> order;
    order.reserve(count);
    for (const auto& key : sorted.front())
        order.push_back(key.index);
    return order;
}

}  // namespace lw
