/*
 * Draws the laps of several logs over each other and tells the time of the lap under the mouse.
 * The constructor does all the building: heading first, then, if some log has a good lap, the axes
 * and for each log its line pieces, its laps above the axis and its best lap. Each series carries
 * the index of its log into the hover handler, which looks the lap up again in comparison_ by its
 * number. The texts beside the top marks are plain chart items, so placeOutlierLabels moves them
 * whenever the plot area changes.
 */
#include "charts/lapcomparewindow.h"

#include "logfile/lapanalysis.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <array>
#include <cmath>
#include <map>

namespace lw {

namespace {

QString TimeText(std::uint32_t timeMs)
{
    return QString::fromStdString(FormatLapTime(timeMs));
}

// The labels name each log by its colour and line; the chart's own legend would cut such long names.
QString Heading(const LapComparison& comparison)
{
    QStringList lines;
    for (std::size_t i = 0; i < comparison.logs.size(); ++i) {
        const ComparedLog& log = comparison.logs[i];
        const std::optional<LapBar> best = BestLapOf(log.laps);
        const QString bestText = best ? LapCompareWindow::tr("best %1 in lap %2").arg(TimeText(best->timeMs)).arg(best->lap)
                                      : LapCompareWindow::tr("no good lap");
        const char* line = ComparedLogDash(i) == Qt::SolidLine ? "━━━" : "╍╍╍";
        // The label is escaped for rich text, and the single arg call with four values leaves any
        // percent sign in it alone.
        lines << QStringLiteral("<span style='color:%1'><b>%2</b></span> %3 &nbsp;<i>%4</i>")
                     .arg(ComparedLogColour(i).name(), QString::fromUtf8(line), log.label.toHtmlEscaped(), bestText);
    }
    return lines.join(QStringLiteral("<br>"));
}

QPen LinePen(std::size_t index)
{
    QPen pen(ComparedLogColour(index), 2);
    pen.setStyle(ComparedLogDash(index));
    return pen;
}

// The runs of racing laps one after another: a lap without a valid time, or one above the axis,
// breaks the line.
std::vector<std::vector<const LapBar*>> LineRuns(const LapComparison& comparison, const ComparedLog& log)
{
    // The last run is the one being filled. Laps good, empty, empty, good, good give two runs, of
    // one and of two laps. The pointers lead into log.laps, so the runs must not outlive the log.
    std::vector<std::vector<const LapBar*>> runs(1);
    for (const LapBar& lap : log.laps) {
        if (lap.kind == LapBarKind::Empty || comparison.isOutlier(lap)) {
            // A new run starts only after a filled one, so breaks in a row, or at the start, add
            // no empty runs.
            if (!runs.back().empty())
                runs.emplace_back();
            continue;
        }
        runs.back().push_back(&lap);
    }
    // Drops the run left open by a break at the end, or by a log with nothing to draw, which then
    // yields no runs at all.
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

QValueAxis* LapAxis(std::uint32_t firstLap, std::uint32_t lastLap)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(LapCompareWindow::tr("Lap"));
    axis->setLabelFormat(QStringLiteral("%d"));
    // Half a lap of room on both sides keeps the outer points off the frame. The upper end is at
    // least one lap past the first, so a lone lap 1 gets the range 0.5 to 2.5.
    axis->setRange(firstLap - 0.5, std::max(lastLap, firstLap + 1) + 0.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, the ticks fall on whole multiples of the step, whatever the first lap is.
    axis->setTickAnchor(0);
    double step = 1;
    // Tries 1, 2, 5, 10, 20 and so on until the last lap is at most 20 steps from 0. For lap 130,
    // a step of 5 gives 26, still too many, and 10 gives 13. Up to lap 20 the step stays 1.
    for (double factor = 1; lastLap / step > 20; factor *= 10) {
        for (const double multiple : {1.0, 2.0, 5.0}) {
            step = multiple * factor;
            if (lastLap / step <= 20)
                break;
        }
    }
    axis->setTickInterval(step);
    axis->setGridLineVisible(false);
    return axis;
}

QCategoryAxis* TimeAxis(const LapComparison& comparison)
{
    auto* axis = new QCategoryAxis;
    axis->setTitleText(LapCompareWindow::tr("Lap time"));
    // A category axis otherwise writes its labels between the ticks; here each text belongs to the
    // exact time of its tick.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const std::uint32_t tick : comparison.timeTicks)
        axis->append(TimeText(tick), tick);
    axis->setRange(comparison.axisLow(), comparison.axisHigh());
    return axis;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

}  // namespace

QColor ComparedLogColour(std::size_t index)
{
    static const std::array<QColor, MostComparedLogs> colours{
        QColor(0, 114, 178),   QColor(230, 159, 0),   QColor(0, 158, 115), QColor(213, 94, 0),
        QColor(86, 180, 233),  QColor(204, 121, 167), QColor(0, 0, 0),     QColor(190, 170, 0)};
    // Past the last colour the list starts again. As its length is even, index 8 gets both the
    // colour and the dash of index 0.
    return colours[index % colours.size()];
}

Qt::PenStyle ComparedLogDash(std::size_t index)
{
    return index % 2 == 0 ? Qt::SolidLine : Qt::DashLine;
}

LapCompareWindow::LapCompareWindow(LapComparison comparison, QWidget* parent)
    : ChartWindow(tr("Compare laps"), parent), comparison_(std::move(comparison))
{
    hover_ = new QLabel(this);
    hover_->setObjectName(QStringLiteral("hoveredLap"));
    hover_->setText(tr("Point at a lap to read its time."));
    hover_->setAccessibleName(hover_->text());
    layout()->addWidget(hover_);

    setHeading(Heading(comparison_));
    if (!comparison_.hasGoodLap()) {
        showMessage(tr("None of these logs has a good lap to draw."));
        return;
    }
    auto* chart = new QChart;
    chart->legend()->hide();
    QValueAxis* laps = LapAxis(comparison_.firstLap, comparison_.lastLap);
    QCategoryAxis* times = TimeAxis(comparison_);
    chart->addAxis(laps, Qt::AlignBottom);
    chart->addAxis(times, Qt::AlignLeft);
    // The series has to be in the chart before its axes can be attached and its legend markers
    // found. The handler copies the log's index, because the loop variable is gone by the time a
    // point is hovered.
    const auto add = [&](QXYSeries* series, std::size_t log) {
        chart->addSeries(series);
        series->attachAxis(laps);
        series->attachAxis(times);
        HideFromLegend(chart, series);
        connect(series, &QXYSeries::hovered, this,
                [this, log](const QPointF& point, bool entered) { showPoint(log, point.x(), entered); });
    };
    std::map<std::uint32_t, int> outliersAtLap;
    for (std::size_t i = 0; i < comparison_.logs.size(); ++i) {
        const ComparedLog& log = comparison_.logs[i];
        // Each run is a series of its own, since a line series joins all its points and could not
        // show a gap.
        for (const auto& run : LineRuns(comparison_, log)) {
            auto* line = new QLineSeries;
            line->setName(log.label);
            line->setPen(LinePen(i));
            line->setPointsVisible(true);
            line->setMarkerSize(5);
            for (const LapBar* lap : run)
                line->append(lap->lap, lap->timeMs);
            add(line, i);
        }
        for (const LapBar& lap : log.laps) {
            if (!comparison_.isOutlier(lap))
                continue;
            // Just inside the top edge, one below the other where several logs have one at this lap.
            const double span = comparison_.axisHigh() - comparison_.axisLow();
            // The count is kept per lap number across all logs. On an axis spanning 20000, the
            // first mark at a lap sits 600 below the top and the second 2000. The height is thus
            // not the lap's time, which is why hovering passes on only x.
            const double below = span * (0.03 + 0.07 * outliersAtLap[lap.lap]++);
            auto* outlier = new QScatterSeries;
            outlier->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
            outlier->setMarkerSize(10);
            outlier->setColor(ComparedLogColour(i));
            outlier->setBorderColor(ComparedLogColour(i).darker(140));
            outlier->append(lap.lap, comparison_.axisHigh() - below);
            add(outlier, i);
            // The chart owns the text item as its parent; outlierLabels_ only points to it, along
            // with the value and series needed to place it again.
            auto* label = new QGraphicsSimpleTextItem(TimeText(lap.timeMs), chart);
            label->setBrush(ComparedLogColour(i).darker(140));
            label->setZValue(10);
            outlierLabels_.push_back({label, outlier->at(0), outlier});
        }
        if (const std::optional<LapBar> best = BestLapOf(log.laps)) {
            auto* mark = new QScatterSeries;
            mark->setName(tr("best lap"));
            mark->setMarkerShape(QScatterSeries::MarkerShapeStar);
            mark->setMarkerSize(16);
            mark->setColor(ComparedLogColour(i));
            mark->setBorderColor(Qt::black);
            mark->append(best->lap, best->timeMs);
            add(mark, i);
        }
    }
    connect(chart, &QChart::plotAreaChanged, this, &LapCompareWindow::placeOutlierLabels);
    showChart(chart, true);
    // Comes after showChart, because the placing asks chart() for the chart on show. It does not
    // wait for a change of the plot area to set the first positions.
    placeOutlierLabels();
}

// Right of the mark, where no other label of the axis or of the lap after it is written.
void LapCompareWindow::placeOutlierLabels()
{
    QChart* shown = chart();
    if (shown == nullptr)
        return;
    for (const OutlierLabel& label : outlierLabels_) {
        const QPointF mark = shown->mapToPosition(label.value, label.series);
        // The mark is 10 pixels wide around its centre, so an offset of 9 leaves 4 pixels between
        // its edge and the text. Half the text's height centres it on the mark.
        label.item->setPos(mark + QPointF(9, -label.item->boundingRect().height() / 2));
    }
}

QStringList LapCompareWindow::outlierTexts() const
{
    QStringList texts;
    for (const OutlierLabel& label : outlierLabels_)
        texts << label.item->text();
    return texts;
}

QString LapCompareWindow::pointText(std::size_t log, double x) const
{
    if (log >= comparison_.logs.size())
        return {};
    const ComparedLog& compared = comparison_.logs[log];
    // Negative values are raised to 0 first, since they would wrap in the unsigned lap number: 4.6
    // becomes lap 5, and -0.3 becomes 0.
    const auto number = static_cast<std::uint32_t>(std::lround(std::max(x, 0.0)));
    // The first lap with that number answers; a number the log lacks gives an empty text.
    for (const LapBar& lap : compared.laps) {
        if (lap.lap != number)
            continue;
        const QString time = lap.kind == LapBarKind::Empty ? tr("no time") : TimeText(lap.timeMs);
        return tr("Lap %1: %2 — %3").arg(lap.lap).arg(time, compared.label);
    }
    return {};
}

void LapCompareWindow::showPoint(std::size_t log, double x, bool entered)
{
    // Only the tip goes when the mouse leaves a point; the line below the chart keeps the last lap
    // read.
    if (!entered) {
        QToolTip::hideText();
        return;
    }
    const QString text = pointText(log, x);
    if (text.isEmpty())
        return;
    hover_->setText(text);
    hover_->setAccessibleName(text);
    QToolTip::showText(QCursor::pos(), text, this);
}

}  // namespace lw
