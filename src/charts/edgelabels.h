#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <vector>

class QAbstractSeries;
class QChart;
class QGraphicsSimpleTextItem;

namespace lw {

// The times written on the bars and points that reach the top edge of a chart's time axis: a lap
// above the axis is drawn to the edge, and its text says how long it really was. The texts follow
// the plot area whenever the chart is laid out anew.
class EdgeLabels : public QObject {
    Q_OBJECT
public:
    struct Label {
        QPointF at;      // the value where the bar or point meets the edge
        QString text;
    };

    // The texts become items of chart, placed by series's axes.
    EdgeLabels(QChart& chart, QAbstractSeries& series, std::vector<Label> labels);

    const std::vector<Label>& labels() const { return labels_; }

private:
    void place();

    QChart& chart_;
    QAbstractSeries& series_;
    std::vector<Label> labels_;
    std::vector<QGraphicsSimpleTextItem*> items_;
};

}  // namespace lw
