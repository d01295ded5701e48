#pragma once

#include "loglist/logentry.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// One line of a setup text: the setting's name (its first column) and its values (the columns
// after it, TAB-separated).
struct SetupLine {
    QString name;
    QStringList values;

    friend bool operator==(const SetupLine&, const SetupLine&) = default;
};

// The setup text as lines, read as the Setup pane reads it: CR ends a line, LF is skipped, NUL ends
// the text, a line of blanks adds nothing. A TAB separates the columns; a line without one that
// holds "name=value" is split at its first '=', as setup files write a setting.
std::vector<SetupLine> SetupLines(const QString& setupText);

// One row of two setups side by side: a side that lacks the setting is nullopt.
struct SetupComparisonRow {
    QString name;
    std::optional<QStringList> left, right;

    bool differs() const { return !left || !right || *left != *right; }
    friend bool operator==(const SetupComparisonRow&, const SetupComparisonRow&) = default;
};

// The lines of both setups lined up by name, each side in its own order: the longest run of names
// the two share in the same order is paired row by row, and a line between them that the other side
// lacks gets a row of its own with a gap on that side. A name that a side holds twice pairs in turn.
std::vector<SetupComparisonRow> CompareSetups(const std::vector<SetupLine>& left, const std::vector<SetupLine>& right);

// What the comparison window shows of one log.
struct SetupOfLog {
    QString label;                 // venue, car, date and file
    std::vector<SetupLine> lines;
};

// Reads the row's setup text through the Setup pane's reader.
SetupOfLog ReadSetupOfLog(const LogEntry& row, const std::filesystem::path& logFolder);

// The label of a log in the comparisons: "Venue, Car, Date Time, file".
QString LogLabel(const LogEntry& row);

// The rows as tab-separated text: a header of "Setting" and both labels, then one line a row, a gap
// empty, the values of a side joined by spaces.
QString SetupComparisonText(const std::vector<SetupComparisonRow>& rows, const QString& leftLabel,
                            const QString& rightLabel);

}  // namespace lw
