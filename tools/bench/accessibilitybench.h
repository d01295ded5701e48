#pragma once

#include <vector>

// Load/Refresh through the real window on a real display, with the accessibility bridge on and a
// client on the accessibility bus listening to every event, beside the same window without the
// bridge; and the window's longest silence (the longest time its event loop does not turn) while
// it loads. Needs a display and a session bus (make bench gives both: an Xvfb and dbus-run-session).
namespace lw::bench {

// Runs two windows side by side in processes of their own, one with the bridge and one without,
// and loads by turns in each; prints the figures beside their targets.
void RunAccessibilityBenchmarks(const std::vector<int>& sizes);

// The window process: opens the window on the folder with its left edge at x, says "ready", then loads the folder for
// each line "load" (or, with the page cache dropped first, "cold") on its input and answers with
// the times. Returns when its input closes.
int RunAccessibleWindow(const char* folder, int x);

}  // namespace lw::bench
