#include "charts/chartaxes.h"

#include "logfile/lapanalysis.h"
#include "charts/lapchartdata.h"

#include <QCategoryAxis>

#include <algorithm>

namespace lw {

namespace {

// Lap numbers of up to two digits fit closer together than longer ones.
constexpr std::size_t MostShortLapLabels = 25;
constexpr std::size_t MostLongLapLabels = 10;
constexpr std::uint32_t MinimumRoomMs = 1000;

}  // namespace

QCategoryAxis* LapTimeAxis(std::uint32_t fastest, std::uint32_t slowest)
{
    const std::uint32_t room = std::max<std::uint32_t>((slowest - fastest) / 3, MinimumRoomMs);
    const std::vector<std::uint32_t> ticks = LapTimeTicks(fastest > room ? fastest - room : 0, slowest);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const std::uint32_t tick : ticks)
        axis->append(QString::fromStdString(FormatLapTime(tick)), tick);
    if (!ticks.empty())
        axis->setRange(ticks.front(), ticks.back());
    return axis;
}

QCategoryAxis* LapNumberAxis(std::size_t count)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const std::size_t mostLabels = count <= 100 ? MostShortLapLabels : MostLongLapLabels;
    std::size_t step = 1;
    for (std::size_t factor = 1; count / step > mostLabels; factor *= 10) {
        for (const std::size_t multiple : {1, 2, 5}) {
            step = multiple * factor;
            if (count / step <= mostLabels)
                break;
        }
    }
    for (std::size_t lap = 0; lap < count; lap += step)
        axis->append(QString::number(lap), static_cast<qreal>(lap));
    axis->setRange(-0.5, static_cast<qreal>(count) - 0.5);
    axis->setGridLineVisible(false);
    return axis;
}

}  // namespace lw
