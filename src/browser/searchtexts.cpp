#include "searchtexts.h"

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
    starts_.clear();
    ++generation_;
}

void SearchTexts::reserve(const std::vector<LogEntry>& rows)
{
    qsizetype length = 0;
    for (const LogEntry& row : rows) {
        for (const QString& text : row.text)
            length += text.size() + 1;
    }
    block_.reserve(block_.size() + length);
    starts_.reserve(starts_.size() + rows.size());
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
