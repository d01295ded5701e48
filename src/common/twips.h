#pragma once

#include <QWidget>

#include <cmath>

namespace lw {

// Geometry is kept in twips (1/1440 inch) and becomes device-independent pixels only where a
// widget is placed: 15 twips a pixel at 96 dpi.
inline int TwipsToPixels(float twips, const QWidget* widget)
{
    return static_cast<int>(std::lround(twips * widget->logicalDpiX() / 1440.0f));
}

inline float PixelsToTwips(int pixels, const QWidget* widget)
{
    return static_cast<float>(pixels) * 1440.0f / static_cast<float>(widget->logicalDpiX());
}

}  // namespace lw
