#pragma once

#include <memory>

// The commands as the user triggers them on the real window: the window opened on a bench folder,
// and a click on one of its buttons timed until the window has caught up with the results.
namespace lw {
class Form1;
}

namespace lw::bench {

class BenchFolder;

struct Command {
    double whole = 0;
    double window = 0;   // from the hand-back of the work's results on
};

// The window shown on the folder, its first events handled.
std::unique_ptr<Form1> OpenWindow(const BenchFolder& folder);

// From the click until the command's results are in the window and the window has caught up
// with them (layout and painting of the list, the boxes and the status bar).
Command Click(Form1& window, const char* button);

}  // namespace lw::bench
