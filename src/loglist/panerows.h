#pragma once

#include "loglist/logentry.h"

#include <QStringList>

#include <filesystem>

namespace lw {

// What the three detail panes show for one row.
struct PaneRows {
    QStringList logInfo;   // ListView2 "Log Info"
    QStringList setup;     // ListView3 "Setup"
    QStringList laps;      // ListView4 "Laps time"
    int bestLapRow = -1;   // the row of laps that holds the best lap (the first of equal ones), or -1
};

// The most rows Log Info shows: the eight facts and the three lap counts.
inline constexpr int LogInfoRowCount = 11;

// Reads the row's log (logFolder followed directly by its file name) once. A vanished file or one
// without the header marker shows the row's facts and no laps.
PaneRows BuildPaneRows(const LogEntry& row, const std::filesystem::path& logFolder);

// The row's setup text as the Setup pane reads it (see BuildPaneRows); empty for a file that is gone,
// holds no header marker, or is no GTR log.
QString ReadSetupTextOf(const LogEntry& row, const std::filesystem::path& logFolder);

// The setup text as rows: CR ends a line, LF is skipped, TAB pads to the next of 5, 9, 13, ...,
// empty lines add no row, NUL ends the text.
QStringList SetupTextRows(const QString& setupText);

}  // namespace lw
