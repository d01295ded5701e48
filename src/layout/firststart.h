#pragma once

#include <QRect>
#include <QSize>

namespace lw {

// Where the window opens when no layout is stored: about two thirds of the screen's free area,
// centred in it, never smaller than the designed window and never larger than the area. Without a
// known area the designed size stays, and the window system places it.
QRect FirstStartFrame(const QRect& available, const QSize& designed);

}  // namespace lw
