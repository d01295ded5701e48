/*
 * Works out an opening window rectangle, width and height independently of each other.
 */
#include "layout/firststart.h"

#include <algorithm>

namespace lw {

QRect FirstStartFrame(const QRect& available, const QSize& designed)
{
    if (available.isEmpty())
        return {QPoint(), designed};
    // The outer min wins over the designed width: designed 1000 in 900 available gives max(1000,
    // 600), then 900.
    const int width = std::min(std::max(designed.width(), available.width() * 2 / 3), available.width());
    const int height = std::min(std::max(designed.height(), available.height() * 2 / 3), available.height());
    QRect frame(0, 0, width, height);
    frame.moveCenter(available.center());
    return frame;
}

}  // namespace lw
