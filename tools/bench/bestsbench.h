#pragma once

#include "loglist/logtablemodel.h"

#include <filesystem>
#include <vector>

// "Best laps…" and "Select all but best" beside the floor of the lap commands.
namespace lw::bench {

struct BestsFigures {
    double bestLaps = 0;       // reading, the rule and the dialog's table model
    double allButBest = 0;     // reading, the rule and the check marks
    double floor = 0;          // per log: open, header, lap block with its signature window, table
};

// model holds the loaded rows of the folder; names are their files.
BestsFigures MeasureBests(LogTableModel& model, const std::filesystem::path& logFolder,
                          const std::vector<std::filesystem::path>& names, int runs);

// Marks every row of the model, one mark a row, as the window marks the rows a command looked at.
void SetEveryMark(LogTableModel& model, const std::vector<bool>& marks);

// Both commands beside the floor, and each beside "Sort by lap time" at the same size.
void PrintBests(int count, const BestsFigures& figures, double lapSort);

}  // namespace lw::bench
