#pragma once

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
    // Where the list's model keeps the row's text for the quick search (see SearchTexts).
    int searchId = -1;
};

}  // namespace lw
