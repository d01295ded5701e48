#pragma once

#include <vector>

// The commands as the user triggers them: a click on the real window (offscreen) until the list,
// the filter boxes and the status bar are final, beside a serial and a parallel floor.
namespace lw::bench {

// Before the application starts: the offscreen platform, and settings in a temporary folder, so
// that no user setting is read or written.
void PrepareWindowBench();

// Prints the figures at each size, warm and (as root) cold, the memory a row at the largest size,
// and the ratios against their targets.
void RunWindowBenches(const std::vector<int>& sizes);

// The memory a row alone, at count logs, for profiling it.
void RunMemoryBench(int count);

}  // namespace lw::bench
