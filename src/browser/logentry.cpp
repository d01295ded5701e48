/*
 * Gives and sets a log row's texts by column. The row itself holds the file name and the best lap;
 * its other texts lie in a FactTexts table with one list per column, and the row keeps only their
 * places there.
 */
#include "logentry.h"

#include "nativepath.h"

namespace lw {

namespace {

std::size_t Slot(int column)
{
    // The lists start at NameColumn, so column 1 is slot 0; a smaller column would wrap round to a
    // huge index.
    return static_cast<std::size_t>(column - NameColumn);
}

// factText returns a reference, so the empty text must outlive the call.
const QString NoText;

}  // namespace

FactTexts::FactTexts()
{
    for (auto& column : texts_)
        column.emplace_back();
}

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
        // Clearing a text only points the row at place 0; the earlier text stays in the table.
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
