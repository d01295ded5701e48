#include "charts/edgelabels.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsSimpleTextItem>

namespace lw {

namespace {

constexpr qreal BelowEdge = 3;

}  // namespace

EdgeLabels::EdgeLabels(QChart& chart, QAbstractSeries& series, std::vector<Label> labels)
    : QObject(&chart), chart_(chart), series_(series), labels_(std::move(labels))
{
    QFont font = chart.font();
    font.setBold(true);
    for (const Label& label : labels_) {
        auto* item = new QGraphicsSimpleTextItem(label.text, &chart);
        item->setFont(font);
        item->setBrush(QColor(30, 30, 30));
        item->setZValue(10);
        items_.push_back(item);
    }
    connect(&chart, &QChart::plotAreaChanged, this, &EdgeLabels::place);
    place();
}

// Each text stands upright just below the edge, across the middle of its bar, so that a narrow
// bar still carries it.
void EdgeLabels::place()
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QGraphicsSimpleTextItem* item = items_[i];
        const QPointF edge = chart_.mapToPosition(labels_[i].at, &series_);
        const QRectF text = item->boundingRect();
        item->setRotation(90);
        item->setPos(edge.x() + text.height() / 2, edge.y() + BelowEdge);
    }
}

}  // namespace lw
