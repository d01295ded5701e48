#include "searchtexts.h"

#include "parallelmap.h"

#include <algorithm>
#include <string_view>

namespace lw {

namespace {

std::string_view View(const QByteArray& bytes, qsizetype from = 0, qsizetype length = -1)
{
    const qsizetype size = length < 0 ? bytes.size() - from : length;
    return {bytes.constData() + from, static_cast<size_t>(size)};
}

// Letter case is folded character by character, so each column may be folded on its own; a text
// of ASCII alone, as most are, is folded here without the round trip through a folded QString.
void AppendFolded(QByteArray& block, const QString& text)
{
    const auto* characters = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype length = text.size();
    if (std::any_of(characters, characters + length, [](char16_t c) { return c >= 0x80; })) {
        block.append(text.toCaseFolded().toUtf8());
        return;
    }
    const qsizetype start = block.size();
    block.resize(start + length);
    char* out = block.data() + start;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = characters[i];
        out[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
}

void AppendSearchText(QByteArray& block, const LogEntry& row)
{
    for (const QString& text : row.text) {
        AppendFolded(block, text);
        block.append('\n');
    }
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
    block_.clear();
    starts_ = {};
    ++generation_;
}

namespace {

// Below this many rows a part is not worth a thread of its own.
constexpr size_t RowsPerPart = 4096;

// The texts of the rows [begin, end), one block of their own.
struct TextsPart {
    size_t begin = 0;
    size_t end = 0;
    QByteArray block;
    std::vector<qsizetype> starts;
};

// Most texts are ASCII, a byte a character.
qsizetype TextBytes(const std::vector<LogEntry>& rows, size_t begin, size_t end)
{
    qsizetype length = 0;
    for (size_t i = begin; i < end; ++i) {
        for (const QString& text : rows[i].text)
            length += text.size() + 1;
    }
    return length;
}

}  // namespace

// The rows' texts lie all over the memory: the parts are folded side by side on the parallel
// map, so that many threads wait for the memory at once, and are then laid one after another.
// Their blocks are taken on the calling thread, as the helper threads' memory pools would keep
// what they took long after.
void SearchTexts::assign(const std::vector<LogEntry>& rows)
{
    clear();
    const size_t count = rows.size();
    const size_t partCount = std::clamp<size_t>(count / RowsPerPart, 1, parallel::WorkerCount());
    std::vector<TextsPart> parts(partCount);
    for (size_t p = 0; p < partCount; ++p) {
        TextsPart& part = parts[p];
        part.begin = count * p / partCount;
        part.end = count * (p + 1) / partCount;
        part.block.reserve(TextBytes(rows, part.begin, part.end));
        part.starts.reserve(part.end - part.begin);
    }
    parallel::MapControl control;
    parallel::ParallelMap(
        partCount,
        [&](size_t p) {
            TextsPart& part = parts[p];
            for (size_t i = part.begin; i < part.end; ++i) {
                part.starts.push_back(part.block.size());
                AppendSearchText(part.block, rows[i]);
            }
            return char{};
        },
        control);

    block_.reserve(TextBytes(rows, 0, count));
    starts_.reserve(count);
    for (const TextsPart& part : parts) {
        const qsizetype offset = block_.size();
        for (const qsizetype start : part.starts)
            starts_.push_back(offset + start);
        block_.append(part.block);
    }
}

int SearchTexts::add(const LogEntry& row)
{
    starts_.push_back(block_.size());
    AppendSearchText(block_, row);
    return count() - 1;
}

// std::string_view::find looks for the first byte with memchr and compares the rest with memcmp.
// A match never spans two texts, since every text ends in a line break that no needle holds;
// after a match the scan goes on at the next text.
void SearchTexts::find(const QByteArray& needle, std::vector<char>& held) const
{
    held.assign(starts_.size(), 0);
    const std::string_view all = View(block_);
    const std::string_view word = View(needle);
    for (size_t at = all.find(word); at != std::string_view::npos;) {
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), static_cast<qsizetype>(at));
        const auto id = static_cast<size_t>(next - starts_.begin()) - 1;
        held[id] = 1;
        if (next == starts_.end())
            return;
        at = all.find(word, static_cast<size_t>(*next));
    }
}

bool SearchTexts::holds(int id, const QByteArray& needle) const
{
    if (id < 0 || id >= count())
        return false;
    const auto index = static_cast<size_t>(id);
    const qsizetype end = index + 1 < starts_.size() ? starts_[index + 1] : block_.size();
    return View(block_, starts_[index], end - starts_[index]).find(View(needle)) != std::string_view::npos;
}

}  // namespace lw
