/*
 * Builds the two axes of a lap chart as category axes, whose labels stand exactly at chosen
 * values. The caller owns the returned axis until a chart takes it.
 */
#include "charts/chartaxes.h"

#include "logfile/lapanalysis.h"
#include "charts/lapchartdata.h"
#include "charts/laptimescale.h"

#include <QCategoryAxis>

#include <algorithm>

namespace lw {

namespace {

// Lap numbers of up to two digits fit closer together than longer ones.
constexpr std::size_t MostShortLapLabels = 25;
constexpr std::size_t MostLongLapLabels = 10;

}  // namespace

QCategoryAxis* LapTimeAxis(const LapTimeScale& scale)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Ticks must ascend, since QCategoryAxis ignores a category that does not end above the one
    // before.
    for (const std::uint32_t tick : scale.ticksMs)
        axis->append(QString::fromStdString(FormatLapTime(tick)), tick);
    axis->setRange(scale.lowMs, scale.highMs);
    return axis;
}

QCategoryAxis* LapNumberAxis(std::size_t count)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const std::size_t mostLabels = count <= 100 ? MostShortLapLabels : MostLongLapLabels;
    std::size_t step = 1;
    // Steps run 1, 2, 5, 10, 20 and so on: 120 laps allow 10 labels, step 10 still gives 12, so
    // step 20 is taken.
    for (std::size_t factor = 1; count / step > mostLabels; factor *= 10) {
        for (const std::size_t multiple : {1, 2, 5}) {
            step = multiple * factor;
            if (count / step <= mostLabels)
                break;
        }
    }
    for (std::size_t lap = 0; lap < count; lap += step)
        axis->append(QString::number(lap), static_cast<qreal>(lap));
    // Half a unit on either side leaves room for the outer bars, which are centred on their
    // numbers.
    axis->setRange(-0.5, static_cast<qreal>(count) - 0.5);
    axis->setGridLineVisible(false);
    return axis;
}

}  // namespace lw
