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

}  // namespace

QByteArray SearchText(const LogEntry& row)
{
    qsizetype length = 0;
    for (const QString& text : row.text)
        length += text.size() + 1;
    QString joined;
    joined.reserve(length);
    for (const QString& text : row.text) {
        joined.append(text);
        joined.append(QLatin1Char('\n'));
    }
    return joined.toCaseFolded().toUtf8();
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

int SearchTexts::add(const LogEntry& row)
{
    starts_.push_back(block_.size());
    block_.append(SearchText(row));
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
