/*
 * Stores the fact texts of log rows as places in a table that rows can share, with one list of
 * texts per column. A row finds its text by its place, and rankTexts() gives each place a number
 * to sort by. Reading leaves the table alone, while setText() may first detach the row's table
 * from the rows that share it.
 */
#include "loglist/logentry.h"

#include "common/nativepath.h"
#include "loglist/sorttext.h"
#include "loglist/storeddate.h"

namespace lw {

namespace {

std::size_t Slot(int column)
{
    return static_cast<std::size_t>(column - NameColumn);
}

const QString NoText;

}  // namespace

FactTexts::FactTexts()
{
    for (auto& column : texts_)
        column.emplace_back();
}

// Appends without looking for an equal text, so one text can hold several places.
std::uint32_t FactTexts::add(int column, const QString& text)
{
    auto& texts = texts_[Slot(column)];
    texts.push_back(text);
    return static_cast<std::uint32_t>(texts.size() - 1);
}

const QString& FactTexts::at(int column, std::uint32_t place) const
{
    return texts_[Slot(column)][place];
}

std::size_t FactTexts::size(int column) const
{
    return texts_[Slot(column)].size();
}

void FactTexts::rankTexts(int column)
{
    const auto& texts = texts_[Slot(column)];
    std::vector<QString> dateTimes;
    if (column == DateTimeColumn) {
        dateTimes.reserve(texts.size());
        for (const QString& text : texts)
            dateTimes.push_back(DateTimeSortText(text));
    }
    const auto& sortTexts = column == DateTimeColumn ? dateTimes : texts;
    const std::vector<QStringView> views(sortTexts.begin(), sortTexts.end());
    const std::vector<std::size_t> order = SortOrder(views, false);
    auto& ranks = ranks_[Slot(column)];
    ranks.assign(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Compares the texts as shown, also for Date Time. Texts {"", "B", "A", "B"} in the order
        // 0, 2, 1, 3 get the ranks {0, 2, 1, 2} by place.
        if (k > 0 && texts[order[k]] != texts[order[k - 1]])
            ++rank;
        ranks[order[k]] = rank;
    }
}

const std::vector<std::uint32_t>& FactTexts::ranks(int column) const
{
    return ranks_[Slot(column)];
}

QString LogEntry::text(int column) const
{
    if (column == FileColumn)
        return FromNativePath(fileName);
    if (column == BestLapColumn)
        return bestLap;
    return factText(column);
}

void LogEntry::setText(int column, const QString& text)
{
    if (column == FileColumn) {
        fileName = ToNativePath(text);
    } else if (column == BestLapColumn) {
        bestLap = text;
    } else if (IsFactColumn(column)) {
        if (!factTexts)
            factTexts = new FactTexts;
        // The row's other places stay valid after a detach, since the new table is a full copy.
        factPlaces[Slot(column)] = text.isEmpty() ? 0 : factTexts->add(column, text);
    }
}

const QString& LogEntry::factText(int column) const
{
    if (!factTexts || !IsFactColumn(column))
        return NoText;
    return factTexts->at(column, factPlace(column));
}

}  // namespace lw
