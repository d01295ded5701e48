#pragma once

#include <vector>

namespace lw {

// The logs a comparison takes: the checked rows shown when there are two or more, else the
// highlighted row with the checked one (each once, highlighted first when it is not checked).
// highlighted is -1 when no row is highlighted.
std::vector<int> ComparedRows(const std::vector<int>& checkedShown, int highlighted);

}  // namespace lw
