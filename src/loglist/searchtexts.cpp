#include "loglist/searchtexts.h"

#include "parallel/parallelmap.h"
#include "loglist/prefetch.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace lw {

namespace {

std::string_view View(const QByteArray& bytes, qsizetype from = 0, qsizetype length = -1)
{
    const qsizetype size = length < 0 ? bytes.size() - from : length;
    return {bytes.constData() + from, static_cast<size_t>(size)};
}

// Folds ASCII characters alone, a byte each; false, and nothing appended, when a character is
// not ASCII.
template <typename Character>
bool AppendFoldedAscii(QByteArray& block, const Character* characters, qsizetype length)
{
    if (std::any_of(characters, characters + length,
                    [](Character c) { return static_cast<std::make_unsigned_t<Character>>(c) >= 0x80; }))
        return false;
    const qsizetype start = block.size();
    block.resize(start + length);
    char* out = block.data() + start;
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = static_cast<char>(characters[i]);
        out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    return true;
}

// Letter case is folded character by character, so each column may be folded on its own; a text
// of ASCII alone, as most are, is folded here without the round trip through a folded QString.
void AppendFolded(QByteArray& block, const QString& text)
{
    if (!AppendFoldedAscii(block, reinterpret_cast<const char16_t*>(text.constData()), text.size()))
        block.append(text.toCaseFolded().toUtf8());
}

// A file name of ASCII alone is folded from the name the system gave, without a QString.
void AppendFoldedName(QByteArray& block, const LogEntry& row)
{
    const auto& name = row.fileName.native();
    if (!AppendFoldedAscii(block, name.data(), static_cast<qsizetype>(name.size())))
        AppendFolded(block, row.text(FileColumn));
}

void AppendSearchText(QByteArray& block, const LogEntry& row)
{
    AppendFoldedName(block, row);
    block.append('\n');
    for (int column = NameColumn; column <= WeatherColumn; ++column) {
        AppendFolded(block, row.factText(column));
        block.append('\n');
    }
    AppendFolded(block, row.bestLap);
    block.append('\n');
}

}  // namespace

QByteArray SearchText(const LogEntry& row)
{
    QByteArray text;
    AppendSearchText(text, row);
    return text;
}

QByteArray SearchNeedle(const QString& typed)
{
    return typed.toCaseFolded().toUtf8();
}

void SearchTexts::clear()
{
    blocks_ = {};
    count_ = 0;
    ++generation_;
}

namespace {

// Below this many rows a block is not worth a thread of its own.
constexpr size_t RowsPerBlock = 4096;

// Most texts are ASCII, a byte a character.
qsizetype TextBytes(const std::vector<LogEntry>& rows, size_t begin, size_t end)
{
    qsizetype length = 0;
    for (size_t i = begin; i < end; ++i) {
        length += static_cast<qsizetype>(rows[i].fileName.native().size()) + rows[i].bestLap.size() + LogColumnCount;
        for (int column = NameColumn; column <= WeatherColumn; ++column)
            length += rows[i].factText(column).size();
    }
    return length;
}

// Each text of a row lies in memory of its own: the texts of a row a few ahead are asked for
// while this one is folded, so that the waits for them overlap instead of following each other.
constexpr size_t RowsAhead = 4;

void PrefetchTexts(const std::vector<LogEntry>& rows, size_t row, size_t end)
{
    if (row >= end)
        return;
    Prefetch(rows[row].fileName.native().data());
    for (int column = NameColumn; column <= WeatherColumn; ++column)
        Prefetch(rows[row].factText(column).constData());
}

}  // namespace

// The rows' texts lie all over the memory: the blocks are folded side by side on the parallel
// map, so that many threads wait for the memory at once, and are kept as they are, without a
// copy into one. Their memory is taken on the calling thread, as the helper threads' memory
// pools would keep what they took long after.
void SearchTexts::assign(const std::vector<LogEntry>& rows)
{
    clear();
    const size_t count = rows.size();
    const size_t blockCount = std::clamp<size_t>(count / RowsPerBlock, 1, parallel::WorkerCount());
    blocks_.resize(blockCount);
    for (size_t b = 0; b < blockCount; ++b) {
        const size_t begin = count * b / blockCount;
        const size_t end = count * (b + 1) / blockCount;
        blocks_[b].firstId = static_cast<int>(begin);
        blocks_[b].texts.reserve(TextBytes(rows, begin, end));
        blocks_[b].starts.reserve(end - begin);
    }
    parallel::MapControl control;
    parallel::ParallelMap(
        blockCount,
        [&](size_t b) {
            Block& block = blocks_[b];
            const size_t end = count * (b + 1) / blockCount;
            for (size_t i = static_cast<size_t>(block.firstId); i < end; ++i) {
                PrefetchTexts(rows, i + RowsAhead, end);
                block.starts.push_back(block.texts.size());
                AppendSearchText(block.texts, rows[i]);
            }
            return char{};
        },
        control);
    count_ = static_cast<int>(count);
}

int SearchTexts::add(const LogEntry& row)
{
    if (blocks_.empty())
        blocks_.emplace_back();
    Block& last = blocks_.back();
    last.starts.push_back(last.texts.size());
    AppendSearchText(last.texts, row);
    return count_++;
}

// std::string_view::find looks for the first byte with memchr and compares the rest with memcmp.
// A match never spans two texts, since every text ends in a line break that no needle holds;
// after a match the scan goes on at the next text. The blocks are scanned side by side, each
// marking the ids of its own.
void SearchTexts::find(const QByteArray& needle, std::vector<char>& held) const
{
    held.assign(static_cast<size_t>(count_), 0);
    const std::string_view word = View(needle);
    parallel::MapControl control;
    parallel::ParallelMap(
        blocks_.size(),
        [&](size_t b) {
            const Block& block = blocks_[b];
            const std::string_view all = View(block.texts);
            const auto& starts = block.starts;
            for (size_t at = all.find(word); at != std::string_view::npos;) {
                const auto next = std::upper_bound(starts.begin(), starts.end(), static_cast<qsizetype>(at));
                held[static_cast<size_t>(block.firstId + (next - starts.begin()) - 1)] = 1;
                if (next == starts.end())
                    break;
                at = all.find(word, static_cast<size_t>(*next));
            }
            return char{};
        },
        control);
}

bool SearchTexts::holds(int id, const QByteArray& needle) const
{
    if (id < 0 || id >= count_)
        return false;
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), id,
                                        [](int wanted, const Block& block) { return wanted < block.firstId; });
    const Block& block = *(after - 1);
    const auto index = static_cast<size_t>(id - block.firstId);
    const qsizetype start = block.starts[index];
    const qsizetype end = index + 1 < block.starts.size() ? block.starts[index + 1] : block.texts.size();
    return View(block.texts, start, end - start).find(View(needle)) != std::string_view::npos;
}

}  // namespace lw
