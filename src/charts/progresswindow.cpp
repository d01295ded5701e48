#include "charts/progresswindow.h"

#include "charts/chartaxes.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>

namespace lw {

namespace {

constexpr qint64 HourMs = 60 * 60 * 1000;
constexpr qint64 MostDayLabels = 10;

QString Heading(const ProgressData& data)
{
    return QStringLiteral("<b>%1</b>&nbsp;&nbsp; %2<br><span style='color:%3'>●</span> %4 &nbsp; "
                          "<span style='color:%5'>●</span> %6")
        .arg(data.venue.toHtmlEscaped(), data.car.toHtmlEscaped(), GoodLapColour().name(),
             ProgressWindow::tr("best lap of a log"), BestLapColour().name(), ProgressWindow::tr("current best"));
}

// The season's span with a margin, in whole days, so that the first and last points stand clear of
// the edges; a short season has a label at every midnight.
QDateTimeAxis* DateAxis(const std::vector<ProgressPoint>& points)
{
    const QDateTime first = points.front().when;
    const QDateTime last = points.back().when;
    const qint64 margin = std::max<qint64>(first.msecsTo(last) / 20, HourMs);
    const QDateTime start = first.addMSecs(-margin).date().startOfDay();
    const QDateTime end = last.addMSecs(margin).date().addDays(1).startOfDay();
    const qint64 days = start.daysTo(end);
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("yyyy/MM/dd"));
    axis->setTickCount(days <= MostDayLabels ? static_cast<int>(days) + 1 : MostDayLabels / 2 + 1);
    axis->setRange(start, end);
    return axis;
}

QCategoryAxis* TimeAxis(const std::vector<ProgressPoint>& points)
{
    const auto [fastest, slowest] = std::minmax_element(
        points.begin(), points.end(), [](const auto& a, const auto& b) { return a.bestLapMs < b.bestLapMs; });
    return LapTimeAxis(fastest->bestLapMs, slowest->bestLapMs);
}

QChart* LineChart(const std::vector<ProgressPoint>& points)
{
    auto* line = new QLineSeries;
    line->setColor(GoodLapColour());
    auto* dots = new QScatterSeries;
    dots->setColor(GoodLapColour());
    dots->setBorderColor(GoodLapColour().darker(130));
    dots->setMarkerSize(8);
    auto* best = new QScatterSeries;
    best->setColor(BestLapColour());
    best->setBorderColor(BestLapColour().darker(130));
    best->setMarkerSize(12);
    for (const ProgressPoint& point : points) {
        const auto x = static_cast<qreal>(point.when.toMSecsSinceEpoch());
        line->append(x, point.bestLapMs);
        dots->append(x, point.bestLapMs);
        if (point.currentBest)
            best->append(x, point.bestLapMs);
    }

    auto* chart = new QChart;
    chart->legend()->hide();
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{line, dots, best})
        chart->addSeries(series);
    QDateTimeAxis* dates = DateAxis(points);
    chart->addAxis(dates, Qt::AlignBottom);
    QCategoryAxis* times = TimeAxis(points);
    chart->addAxis(times, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(dates);
        series->attachAxis(times);
    }
    return chart;
}

}  // namespace

ProgressWindow::ProgressWindow(ProgressData data, QWidget* parent)
    : ChartWindow(tr("Progress"), parent), data_(std::move(data))
{
    setHeading(Heading(data_));
    if (data_.points.empty())
        showMessage(tr("No log of this venue and car has a Date Time to place it on"));
    else
        showChart(LineChart(data_.points), true);
}

}  // namespace lw
