#include "about/programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lw {

// Drawn on a 64-unit square and scaled to the size asked for.
void PaintProgramIcon(QPainter& painter, qreal size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 48, 96));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // The chequered band of a finish line across the bottom, cut to the rounded corners. The
    // squares are cut as shapes rather than clipped, since an SVG file keeps no clipping.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 2; ++row) {
            QPainterPath square;
            square.addRect(QRectF(2 + column * 7.5, 50 + row * 6, 7.5, 6));
            painter.setBrush((column + row) % 2 ? QColor(20, 20, 20) : QColor(240, 240, 240));
            painter.drawPath(square.intersected(outline));
        }
    }

    // The stopwatch: crown, dial and one hand.
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(QRectF(28, 6, 8, 5));
    painter.setPen(QPen(QColor(240, 240, 240), 4));
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QPointF(32, 29), 17, 17);
    painter.setPen(QPen(QColor(24, 48, 96), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32, 29), QPointF(41, 21));
    painter.restore();
}

namespace {

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintProgramIcon(painter, size);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(DrawIcon(size));
    return icon;
}

}  // namespace lw
