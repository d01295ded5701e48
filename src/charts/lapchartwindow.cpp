#include "charts/lapchartwindow.h"

#include "charts/chartaxes.h"
#include "logfile/lapanalysis.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QScatterSeries>

#include <algorithm>

namespace lw {

namespace {

// The log's facts, and the colours' meaning when bars are drawn.
QString Heading(const LapChartData& data)
{
    const QString details = QStringList({data.venue, data.car, data.dateTime}).join(QStringLiteral(" · "));
    const QString facts =
        QStringLiteral("<b>%1</b>&nbsp;&nbsp; %2").arg(data.name.toHtmlEscaped(), details.toHtmlEscaped());
    if (!data.message.isEmpty())
        return facts;
    return facts + QStringLiteral("<br><span style='color:%1'>■</span> %2 &nbsp; <span style='color:%3'>■</span> %4")
                       .arg(GoodLapColour().name(), LapChartWindow::tr("good lap"), BestLapColour().name(),
                            LapChartWindow::tr("best lap"));
}

// The good laps' range, or the good-lap threshold's neighbourhood when there is none.
QCategoryAxis* TimeAxis(const std::vector<LapBar>& bars)
{
    std::uint32_t low = UINT32_MAX;
    std::uint32_t high = 0;
    for (const LapBar& bar : bars) {
        if (bar.kind == LapBarKind::Empty)
            continue;
        low = std::min(low, bar.timeMs);
        high = std::max(high, bar.timeMs);
    }
    if (high == 0)
        return LapTimeAxis(GoodLapThresholdMs, 2 * GoodLapThresholdMs);
    return LapTimeAxis(low, high);
}

// A dot on the best lap's bar, which a session of thousands of laps draws thinner than a pixel.
QScatterSeries* BestLapMark(const std::vector<LapBar>& bars)
{
    auto* mark = new QScatterSeries;
    mark->setColor(BestLapColour());
    mark->setBorderColor(BestLapColour().darker(130));
    mark->setMarkerSize(9);
    const auto isBest = [](const LapBar& bar) { return bar.kind == LapBarKind::Best; };
    const auto best = std::find_if(bars.begin(), bars.end(), isBest);
    if (best != bars.end())
        mark->append(static_cast<qreal>(best - bars.begin()), best->timeMs);
    return mark;
}

QChart* BarChart(const std::vector<LapBar>& bars)
{
    auto* set = new QBarSet(LapChartWindow::tr("Lap time"));
    set->setColor(GoodLapColour());
    // Without a border a session of thousands of laps draws several times quicker.
    set->setPen(Qt::NoPen);
    set->setSelectedColor(BestLapColour());
    QList<qreal> heights;
    heights.reserve(static_cast<qsizetype>(bars.size()));
    for (const LapBar& bar : bars)
        heights.append(bar.kind == LapBarKind::Empty ? 0 : bar.timeMs);
    set->append(heights);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].kind == LapBarKind::Best)
            set->selectBar(static_cast<int>(i));
    }
    auto* series = new QBarSeries;
    series->setBarWidth(0.8);
    series->append(set);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->addSeries(series);
    chart->addSeries(BestLapMark(bars));
    QCategoryAxis* laps = LapNumberAxis(bars.size());
    laps->setTitleText(LapChartWindow::tr("Lap"));
    chart->addAxis(laps, Qt::AlignBottom);
    QCategoryAxis* times = TimeAxis(bars);
    chart->addAxis(times, Qt::AlignLeft);
    for (QAbstractSeries* drawn : chart->series()) {
        drawn->attachAxis(laps);
        drawn->attachAxis(times);
    }
    return chart;
}

}  // namespace

LapChartWindow::LapChartWindow(QWidget* parent) : ChartWindow(tr("Lap chart"), parent) {}

void LapChartWindow::showLog(LapChartData data)
{
    data_ = std::move(data);
    setHeading(Heading(data_));
    if (!data_.message.isEmpty())
        showMessage(data_.message);
    else
        showChart(BarChart(data_.bars), false);
}

}  // namespace lw
