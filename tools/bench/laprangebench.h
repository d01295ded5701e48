#pragma once

namespace lw {
class Form1;
}

// "Best lap between…" through the real window (offscreen), on rows whose best laps are read:
// needs a QApplication.
namespace lw::bench {

// The step's time on the window's thread, from OK in its dialog until the list, the filter boxes
// and the status bar are final; best of a few runs, each from all rows shown. The window's Best
// lap column must be filled ("Sort by lap time").
double MeasureLapTimeRangeStep(Form1& window);
void PrintLapTimeRangeStep(int count, double time);

// Loads a generated folder of count logs, reads their best laps and prints the step's figure.
void RunLapTimeRangeBench(int count = 100000);

}  // namespace lw::bench
