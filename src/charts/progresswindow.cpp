/*
 * Draws best laps over time as a line with coloured dots. The constructor shows a message when
 * there are no points, so the functions that build the chart can rely on at least one.
 * ScaleLapTimes reads the lap times first; its roles and clipped flags match the points by index
 * and settle each point's colour, height and edge label. The two axes then come from the same
 * points and scale, and every series is attached to both.
 */
#include "charts/progresswindow.h"

#include "charts/chartaxes.h"
#include "charts/edgelabels.h"
#include "charts/laptimescale.h"
#include "logfile/lapanalysis.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QCursor>

#include <algorithm>

namespace lw {

namespace {

constexpr qint64 HourMs = 60 * 60 * 1000;
constexpr qint64 MostDayLabels = 10;

QString Heading(const ProgressData& data)
{
    // One arg() call with all the texts fills the places in a single pass, so a "%1" within a
    // venue or car name is not taken for a place. Both names are escaped because the heading is
    // HTML.
    return QStringLiteral("<b>%1</b>&nbsp;&nbsp; %2<br><span style='color:%3'>●</span> %4 &nbsp; "
                          "<span style='color:%5'>●</span> %6 &nbsp; <span style='color:%7'>●</span> %8")
        .arg(data.venue.toHtmlEscaped(), data.car.toHtmlEscaped(), GoodLapColour().name(),
             ProgressWindow::tr("best lap of a log"), BestLapColour().name(), ProgressWindow::tr("current best"),
             SlowLapColour().name(), ProgressWindow::tr("far slower than the rest"));
}

// The season's span with a margin, in whole days, so that the first and last points stand clear of
// the edges; a short season has a label at every midnight.
QDateTimeAxis* DateAxis(const std::vector<ProgressPoint>& points)
{
    // Needs at least one point, and the points oldest first, as BuildProgressData leaves them.
    const QDateTime first = points.front().when;
    const QDateTime last = points.back().when;
    // A twentieth of the span, but an hour at least: logs spread over 40 days get two days on each
    // side, a single log gets one hour.
    const qint64 margin = std::max<qint64>(first.msecsTo(last) / 20, HourMs);
    const QDateTime start = first.addMSecs(-margin).date().startOfDay();
    // The midnight after the last day, so the range is never empty: a single log at noon on the
    // 14th runs from the 14th to the 15th, one day with two ticks.
    const QDateTime end = last.addMSecs(margin).date().addDays(1).startOfDay();
    const qint64 days = start.daysTo(end);
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("yyyy/MM/dd"));
    // Ticks count both ends, hence the one more than the days. Above ten days there are six ticks
    // at equal distances: 30 days give a label every six days.
    axis->setTickCount(days <= MostDayLabels ? static_cast<int>(days) + 1 : MostDayLabels / 2 + 1);
    axis->setRange(start, end);
    return axis;
}

// Keeps the points' order, on which the lookup of roles and clipped flags by index depends.
std::vector<std::uint32_t> TimesOf(const std::vector<ProgressPoint>& points)
{
    std::vector<std::uint32_t> times;
    times.reserve(points.size());
    for (const ProgressPoint& point : points)
        times.push_back(point.bestLapMs);
    return times;
}

QScatterSeries* Dots(const QColor& colour, qreal size)
{
    auto* dots = new QScatterSeries;
    dots->setColor(colour);
    dots->setBorderColor(colour.darker(130));
    dots->setMarkerSize(size);
    return dots;
}

QString PointText(const ProgressPoint& point)
{
    return ProgressWindow::tr("%1: %2")
        .arg(point.when.toString(QStringLiteral("yyyy/MM/dd hh:mm")), QString::fromStdString(FormatLapTime(point.bestLapMs)));
}

// A log whose best lap lies far above the others' is drawn at the top edge in the muted colour,
// its time written there; the line runs through it.
QChart* LineChart(const std::vector<ProgressPoint>& points)
{
    const LapTimeScale scale = ScaleLapTimes(TimesOf(points), SeasonBests);
    auto* line = new QLineSeries;
    line->setColor(GoodLapColour());
    QScatterSeries* dots = Dots(GoodLapColour(), 8);
    QScatterSeries* best = Dots(BestLapColour(), 12);
    QScatterSeries* slow = Dots(SlowLapColour(), 8);
    std::vector<EdgeLabels::Label> edgeLabels;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ProgressPoint& point = points[i];
        const auto x = static_cast<qreal>(point.when.toMSecsSinceEpoch());
        // Height follows the clipping and colour follows the role, so a slow lap that still fits
        // on the axis keeps its true height and is only muted.
        const qreal y = scale.clipped[i] ? scale.highMs : point.bestLapMs;
        line->append(x, y);
        (scale.roles[i] == LapRole::Racing ? dots : slow)->append(x, y);
        // The current best has its ordinary dot as well; this second one is larger, 12 against 8,
        // and so stands out around it.
        if (point.currentBest)
            best->append(x, y);
        if (scale.clipped[i])
            edgeLabels.push_back({{x, y}, QString::fromStdString(FormatLapTime(point.bestLapMs))});
    }
    for (QScatterSeries* shown : {dots, slow, best}) {
        // The handler keeps its own copy of the points because it runs after LineChart has
        // returned. The exact comparison of x works because both sides come from the same
        // conversion of the moment to a number.
        QObject::connect(shown, &QXYSeries::hovered, shown, [points, shown](const QPointF& at, bool entered) {
            const auto near = std::find_if(points.begin(), points.end(), [&at](const ProgressPoint& point) {
                return static_cast<qreal>(point.when.toMSecsSinceEpoch()) == at.x();
            });
            if (entered && near != points.end())
                QToolTip::showText(QCursor::pos(), PointText(*near));
            else
                QToolTip::hideText();
        });
    }

    auto* chart = new QChart;
    chart->legend()->hide();
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{line, dots, best, slow})
        chart->addSeries(series);
    // An axis must belong to the chart before a series can be attached to it, so series and axes
    // are added first and joined afterwards.
    QDateTimeAxis* dates = DateAxis(points);
    chart->addAxis(dates, Qt::AlignBottom);
    QCategoryAxis* times = LapTimeAxis(scale);
    chart->addAxis(times, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(dates);
        series->attachAxis(times);
    }
    new EdgeLabels(*chart, *line, std::move(edgeLabels));
    return chart;
}

}  // namespace

ProgressWindow::ProgressWindow(ProgressData data, QWidget* parent)
    : ChartWindow(tr("Progress"), parent), data_(std::move(data))
{
    // Heading and chart read data_, since the parameter has been moved from by now.
    setHeading(Heading(data_));
    if (data_.points.empty())
        showMessage(tr("No log of this venue and car has a Date Time to place it on"));
    else
        showChart(LineChart(data_.points), true);
}

}  // namespace lw
