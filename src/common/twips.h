#pragma once

#include <QPaintDevice>

#include <cmath>

namespace lw {

// Geometry is kept in twips (1/1440 inch) and becomes device-independent pixels only where a
// widget is placed, at the dpi of the device it is drawn on: 15 twips a pixel at 96 dpi.
inline int TwipsToPixels(float twips, const QPaintDevice* device)
{
    return static_cast<int>(std::lround(twips * device->logicalDpiX() / 1440.0f));
}

inline float PixelsToTwips(int pixels, const QPaintDevice* device)
{
    return static_cast<float>(pixels) * 1440.0f / static_cast<float>(device->logicalDpiX());
}

}  // namespace lw
