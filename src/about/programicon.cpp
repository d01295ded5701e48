#include "programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lw {

namespace {

// Drawn on a 64-unit square and scaled to the pixmap.
QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 48, 96));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // The chequered band of a finish line across the bottom.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter.setClipPath(clip);
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 2; ++row) {
            painter.setBrush((column + row) % 2 ? QColor(20, 20, 20) : QColor(240, 240, 240));
            painter.drawRect(QRectF(2 + column * 7.5, 50 + row * 6, 7.5, 6));
        }
    }
    painter.setClipping(false);

    // The stopwatch: crown, dial and one hand.
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(QRectF(28, 6, 8, 5));
    painter.setPen(QPen(QColor(240, 240, 240), 4));
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QPointF(32, 29), 17, 17);
    painter.setPen(QPen(QColor(24, 48, 96), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32, 29), QPointF(41, 21));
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
