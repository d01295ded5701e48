#pragma once

#include "charts/chartwindow.h"
#include "charts/lapcomparison.h"

#include <QPointF>
#include <QStringList>

class QAbstractSeries;
class QGraphicsSimpleTextItem;
class QLabel;

namespace lw {

// "Compare laps": the laps of several logs in one chart, lap number across and lap time up, one
// line a log in colours and dashes that stay apart for colour-blind eyes. Laps without a valid
// time break the line; each log's best lap carries a star; a lap above the time axis sits at its
// top edge with its time written. Hovering a point shows its log, lap and time.
class LapCompareWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit LapCompareWindow(LapComparison comparison, QWidget* parent = nullptr);

    const LapComparison& comparison() const { return comparison_; }
    // The text of a hovered point of log at lap number x (rounded to the nearest lap).
    QString pointText(std::size_t log, double x) const;

    // The times written beside the laps drawn at the top edge.
    QStringList outlierTexts() const;

private:
    struct OutlierLabel {
        QGraphicsSimpleTextItem* item;
        QPointF value;
        QAbstractSeries* series;
    };
    void showPoint(std::size_t log, double x, bool entered);
    void placeOutlierLabels();

    LapComparison comparison_;
    QLabel* hover_ = nullptr;
    std::vector<OutlierLabel> outlierLabels_;
};

// The colour and the pen's dash of log number index of a comparison: the Okabe-Ito colours, which
// stay apart in every kind of colour blindness, the dashes changing with them.
QColor ComparedLogColour(std::size_t index);
Qt::PenStyle ComparedLogDash(std::size_t index);

}  // namespace lw
