#pragma once

// The list following its folder, through the real window (offscreen): needs a QApplication.
namespace lw::bench {

void RunFollowBenchmarks(int count = 100000);

}  // namespace lw::bench
