#pragma once

// The opening of a lap chart of one long log.
namespace lw::bench {

inline constexpr int LongTableEntries = 32766;

struct ChartFigures {
    double open = 0;    // "Lap chart…": reading, the chart built, the window shown and drawn once
    double read = 0;    // the chart's data alone
};

// Needs a QApplication.
ChartFigures MeasureLapChart(int runs);

void PrintLapChart(const ChartFigures& figures);

// "Compare laps…" of 8 logs of 200 laps each, after their laps are read: the comparison built, the
// window shown and drawn once.
double MeasureLapComparison(int runs);
void PrintLapComparison(double open);

}  // namespace lw::bench
