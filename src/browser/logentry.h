#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <filesystem>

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

// One row of the log list.
struct LogEntry {
    std::filesystem::path fileName;              // exactly as the folder listing gave it
    std::array<QString, LogColumnCount> text;    // text[FileColumn] shows fileName
    bool checked = false;
    // Every column's text in folded letter case as UTF-8, for the quick search; the list's model
    // keeps it.
    QByteArray searchText;
};

}  // namespace lw
