#pragma once

// The quick search and the header sort through the list's model, its search layer and a shown
// view: needs a QApplication.
namespace lw::bench {

void RunSearchBenchmarks();

}  // namespace lw::bench
