#include "lapchartwindow.h"

#include "chartaxes.h"
#include "lapanalysis.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>

#include <algorithm>

namespace lw {

namespace {

QString Heading(const LapChartData& data)
{
    const QString details = QStringList({data.venue, data.car, data.dateTime}).join(QStringLiteral(" · "));
    return QStringLiteral("<b>%1</b>&nbsp;&nbsp; %2<br><span style='color:%3'>■</span> %4 &nbsp; "
                          "<span style='color:%5'>■</span> %6")
        .arg(data.name.toHtmlEscaped(), details.toHtmlEscaped(), GoodLapColour().name(),
             LapChartWindow::tr("good lap"), BestLapColour().name(), LapChartWindow::tr("best lap"));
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

QChart* BarChart(const std::vector<LapBar>& bars)
{
    auto* set = new QBarSet(LapChartWindow::tr("Lap time"));
    set->setColor(GoodLapColour());
    set->setBorderColor(GoodLapColour().darker(130));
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
    QCategoryAxis* laps = LapNumberAxis(bars.size());
    laps->setTitleText(LapChartWindow::tr("Lap"));
    chart->addAxis(laps, Qt::AlignBottom);
    series->attachAxis(laps);
    QCategoryAxis* times = TimeAxis(bars);
    chart->addAxis(times, Qt::AlignLeft);
    series->attachAxis(times);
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
        showChart(BarChart(data_.bars));
}

}  // namespace lw
