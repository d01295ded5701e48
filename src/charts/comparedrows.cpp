/*
 * Picks the rows by count: two or more checked rows stand alone, while with checked {2} and
 * highlighted 4 the result is {4, 2}.
 */
#include "charts/comparedrows.h"

#include <algorithm>

namespace lw {

std::vector<int> ComparedRows(const std::vector<int>& checkedShown, int highlighted)
{
    if (checkedShown.size() >= 2 || highlighted < 0)
        return checkedShown;
    if (std::find(checkedShown.begin(), checkedShown.end(), highlighted) != checkedShown.end())
        return checkedShown;
    std::vector<int> rows{highlighted};
    rows.insert(rows.end(), checkedShown.begin(), checkedShown.end());
    return rows;
}

}  // namespace lw
