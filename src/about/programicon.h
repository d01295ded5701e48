#pragma once

#include <QIcon>

class QPainter;

namespace lw {

// Paints the icon on a square of the given side from the painter's origin; the desktop's icon
// files are drawn by this as well.
void PaintProgramIcon(QPainter& painter, qreal size);

// The program's icon: a stopwatch over a chequered band, drawn at the sizes the desktop asks for.
QIcon ProgramIcon();

}  // namespace lw
