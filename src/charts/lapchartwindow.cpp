/*
 * Draws one log's laps as a bar chart, or shows the log's message when it has none to draw.
 * showLog keeps the data, writes the heading and passes the bars to BarChart, which has
 * ScaleLapTimes give each lap a role and the axis its range. Bars, roles, clipped flags and
 * heights all share one index, the lap's position in the list, which is also its x value; the lap
 * number appears only in texts. The series must join the chart and its axes before the helpers
 * that place items by them are made.
 */
#include "charts/lapchartwindow.h"

#include "charts/chartaxes.h"
#include "charts/edgelabels.h"
#include "charts/laptimescale.h"
#include "charts/slowlapbars.h"
#include "logfile/lapanalysis.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QScatterSeries>
#include <QToolTip>

#include <algorithm>

namespace lw {

namespace {

// The log's facts, and the colours' meaning when bars are drawn.
QString Heading(const LapChartData& data)
{
    const QString details = QStringList({data.venue, data.car, data.dateTime}).join(QStringLiteral(" · "));
    // Names are escaped because the heading is rich text. Passing both to one arg call fills the
    // places in a single pass, so a "%2" inside a name stays as it is.
    const QString facts =
        QStringLiteral("<b>%1</b>&nbsp;&nbsp; %2").arg(data.name.toHtmlEscaped(), details.toHtmlEscaped());
    if (!data.message.isEmpty())
        return facts;
    const auto key = [](const QColor& colour, const QString& meaning) {
        return QStringLiteral("<span style='color:%1'>■</span> %2").arg(colour.name(), meaning);
    };
    return facts + QStringLiteral("<br>") +
           QStringList({key(GoodLapColour(), LapChartWindow::tr("good lap")),
                        key(BestLapColour(), LapChartWindow::tr("best lap")),
                        key(SlowLapColour(), LapChartWindow::tr("out or in lap"))})
               .join(QStringLiteral(" &nbsp; "));
}

std::vector<std::uint32_t> TimesOf(const std::vector<LapBar>& bars)
{
    std::vector<std::uint32_t> times;
    times.reserve(bars.size());
    // A lap without a good time goes in as 0 rather than being left out, which keeps the scale's
    // results in step with the bars.
    for (const LapBar& bar : bars)
        times.push_back(bar.kind == LapBarKind::Empty ? 0 : bar.timeMs);
    return times;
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
    // Without a best lap the series stays empty, and the chart takes it all the same.
    if (best != bars.end())
        mark->append(static_cast<qreal>(best - bars.begin()), best->timeMs);
    return mark;
}

QBarSet* BarSet(const QString& label, const QColor& colour)
{
    auto* set = new QBarSet(label);
    set->setColor(colour);
    // Without a border a session of thousands of laps draws several times quicker.
    set->setPen(Qt::NoPen);
    return set;
}

QString LapText(const LapBar& bar, LapRole role)
{
    if (role == LapRole::NoTime)
        return LapChartWindow::tr("Lap %1: no time").arg(bar.lap);
    const QString time = QString::fromStdString(FormatLapTime(bar.timeMs));
    if (role == LapRole::OutLap)
        return LapChartWindow::tr("Lap %1: %2 (out lap)").arg(bar.lap).arg(time);
    if (role == LapRole::InLap)
        return LapChartWindow::tr("Lap %1: %2 (in lap)").arg(bar.lap).arg(time);
    return LapChartWindow::tr("Lap %1: %2").arg(bar.lap).arg(time);
}

// Racing laps are the series' bars, the out and in laps muted bars over it. A lap above the axis
// reaches its top edge and carries its time.
QChart* BarChart(const std::vector<LapBar>& bars)
{
    // Shared by the series and the SlowLapBars, so that both kinds of bar come out equally wide.
    constexpr qreal BarWidth = 0.8;
    const LapTimeScale scale = ScaleLapTimes(TimesOf(bars), SessionLaps);
    QBarSet* racing = BarSet(LapChartWindow::tr("Lap time"), GoodLapColour());
    racing->setSelectedColor(BestLapColour());
    QList<qreal> heights;
    heights.reserve(static_cast<qsizetype>(bars.size()));
    std::vector<SlowLapBars::Bar> slowBars;
    std::vector<EdgeLabels::Label> edgeLabels;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const LapRole role = scale.roles[i];
        // A clipped lap is cut to the axis: with a top of 100000, a lap of 150000 gets height
        // 100000, and its label below is made from the full 150000.
        const qreal height = scale.clipped[i] ? scale.highMs : bars[i].timeMs;
        // Each lap adds a height, 0 when it is not a racing lap. Skipping one would shift the bars
        // after it and break the index that selection and hovering rely on.
        heights.append(role == LapRole::Racing ? height : 0);
        if (role == LapRole::OutLap || role == LapRole::InLap)
            slowBars.push_back({static_cast<int>(i), height, LapText(bars[i], role)});
        if (scale.clipped[i])
            edgeLabels.push_back({{static_cast<qreal>(i), static_cast<qreal>(scale.highMs)},
                                  QString::fromStdString(FormatLapTime(bars[i].timeMs))});
    }
    racing->append(heights);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Selection is what colours the best lap: the set has one colour for its bars and the
        // selected colour given above for this one.
        if (bars[i].kind == LapBarKind::Best)
            racing->selectBar(static_cast<int>(i));
    }
    auto* series = new QBarSeries;
    series->setBarWidth(BarWidth);
    series->append(racing);
    // The texts are made when asked for: a session may have thousands of laps.
    QObject::connect(series, &QAbstractBarSeries::hovered, series,
                     [bars, roles = scale.roles](bool entered, int index, QBarSet*) {
                         // The lambda holds its own copies of bars and roles, since it runs long
                         // after BarChart has returned. Leaving a bar, or an index outside the
                         // laps, hides the tip.
                         if (!entered || index < 0 || static_cast<std::size_t>(index) >= bars.size()) {
                             QToolTip::hideText();
                             return;
                         }
                         const auto lap = static_cast<std::size_t>(index);
                         QToolTip::showText(QCursor::pos(), LapText(bars[lap], roles[lap]));
                     });

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->addSeries(series);
    chart->addSeries(BestLapMark(bars));
    QCategoryAxis* laps = LapNumberAxis(bars.size());
    laps->setTitleText(LapChartWindow::tr("Lap"));
    chart->addAxis(laps, Qt::AlignBottom);
    QCategoryAxis* times = LapTimeAxis(scale);
    chart->addAxis(times, Qt::AlignLeft);
    // Qt attaches an axis only to a series when both are already in the chart, so this follows the
    // addSeries and addAxis calls.
    for (QAbstractSeries* drawn : chart->series()) {
        drawn->attachAxis(laps);
        drawn->attachAxis(times);
    }
    new SlowLapBars(*chart, *series, std::move(slowBars), BarWidth, SlowLapColour());
    // Made last because its constructor places the texts at once, through the axes of the series.
    // It becomes a child of the chart and is deleted with it, so no pointer is kept.
    new EdgeLabels(*chart, *series, std::move(edgeLabels));
    return chart;
}

}  // namespace

LapChartWindow::LapChartWindow(QWidget* parent) : ChartWindow(tr("Lap chart"), parent) {}

void LapChartWindow::showLog(LapChartData data)
{
    // Stored before use: the heading and the chart are both built from data_, as the parameter is
    // empty after the move.
    data_ = std::move(data);
    setHeading(Heading(data_));
    if (!data_.message.isEmpty())
        showMessage(data_.message);
    else
        showChart(BarChart(data_.bars), false);
}

}  // namespace lw
