#include "charts/slowlapbars.h"

#include <QAbstractSeries>
#include <QBrush>
#include <QChart>
#include <QGraphicsRectItem>
#include <QPen>

namespace lw {

SlowLapBars::SlowLapBars(QChart& chart, QAbstractSeries& series, std::vector<Bar> bars, qreal width,
                         const QColor& colour)
    : QObject(&chart), chart_(chart), series_(series), bars_(std::move(bars)), width_(width)
{
    for (const Bar& bar : bars_) {
        auto* item = new QGraphicsRectItem(&chart);
        item->setBrush(colour);
        item->setPen(Qt::NoPen);
        item->setToolTip(bar.toolTip);
        // Above the bars and grid, below the times written at the edge.
        item->setZValue(5);
        items_.push_back(item);
    }
    connect(&chart, &QChart::plotAreaChanged, this, &SlowLapBars::place);
    place();
}

// From the plot area's bottom to the bar's height, as wide as the series' own bars.
void SlowLapBars::place()
{
    const qreal bottom = chart_.plotArea().bottom();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Bar& bar = bars_[i];
        const QPointF left = chart_.mapToPosition({bar.lap - width_ / 2, bar.height}, &series_);
        const QPointF right = chart_.mapToPosition({bar.lap + width_ / 2, bar.height}, &series_);
        items_[i]->setRect(QRectF(QPointF(left.x(), left.y()), QPointF(right.x(), bottom)).normalized());
    }
}

}  // namespace lw
