#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <vector>

class QAbstractSeries;
class QChart;
class QGraphicsRectItem;

namespace lw {

// The out and in laps of a lap chart, drawn over its bar series in their own muted colour. They
// are few, so they are items of their own: a second set of bars would give the chart an item for
// every lap of the session once more, and a session may have thousands.
class SlowLapBars : public QObject {
    Q_OBJECT
public:
    struct Bar {
        int lap = 0;            // the bar's place on the lap axis
        qreal height = 0;       // its top, on the time axis (the axis's top for a clipped lap)
        QString toolTip;
    };

    // width: the bars' width in lap places, as the series draws its own.
    SlowLapBars(QChart& chart, QAbstractSeries& series, std::vector<Bar> bars, qreal width, const QColor& colour);

    const std::vector<Bar>& bars() const { return bars_; }

private:
    void place();

    QChart& chart_;
    QAbstractSeries& series_;
    std::vector<Bar> bars_;
    qreal width_;
    std::vector<QGraphicsRectItem*> items_;
};

}  // namespace lw
