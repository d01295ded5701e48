#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lw {

// The columns of the log list, by index.
enum LogColumn {
    FileColumn = 0,
    NameColumn,
    VenueColumn,
    CarColumn,
    DateTimeColumn,
    SetupColumn,
    RoundColumn,
    SessionColumn,
    WeatherColumn,
    BestLapColumn,
    LogColumnCount
};

// The columns read from a log's header and event block, Name to Weather.
inline constexpr int FactColumnCount = WeatherColumn - NameColumn + 1;

inline bool IsFactColumn(int column)
{
    return column >= NameColumn && column <= WeatherColumn;
}

// The texts of the fact columns of the rows of one load. They repeat across logs (a season has a
// few drivers, venues and cars), so each column keeps each distinct text once and a row holds
// only its place there. Place 0 of every column is the empty text.
class FactTexts : public QSharedData {
public:
    FactTexts();

    // The place of text among column's texts, appended after the others.
    std::uint32_t add(int column, const QString& text);
    const QString& at(int column, std::uint32_t place) const;
    // The number of places in column, the empty text's among them.
    std::size_t size(int column) const;

    // Ranks column's texts in the list's sort order (see CompareSortText), so that rows sharing
    // this table sort by a number instead of by comparing texts; equal texts get equal ranks.
    // Texts added later are not ranked.
    void rankTexts(int column);
    // The rank of each ranked place of column, by place; empty when the column was not ranked.
    const std::vector<std::uint32_t>& ranks(int column) const;

private:
    std::array<std::vector<QString>, FactColumnCount> texts_;
    std::array<std::vector<std::uint32_t>, FactColumnCount> ranks_;
};

// One row of the log list. Rows are values: a copy that changes a fact text gets a table of its own.
struct LogEntry {
    std::filesystem::path fileName;              // exactly as the folder listing gave it
    QString bestLap;
    QSharedDataPointer<FactTexts> factTexts;     // shared by the rows of a load
    std::array<std::uint32_t, FactColumnCount> factPlaces{};
    bool checked = false;
    // Where the list's model keeps the row's text for the quick search (see SearchTexts).
    int searchId = -1;

    // What the row shows in column: File shows fileName.
    QString text(int column) const;
    void setText(int column, const QString& text);
    // The text of a fact column, without a copy.
    const QString& factText(int column) const;
    std::uint32_t factPlace(int column) const { return factPlaces[static_cast<std::size_t>(column - NameColumn)]; }
};

}  // namespace lw
