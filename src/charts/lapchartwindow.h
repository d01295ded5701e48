#pragma once

#include "charts/chartwindow.h"
#include "charts/lapchartdata.h"

namespace lw {

// "Lap chart": one bar per lap of one log, good laps in one colour, the best in another, laps
// without a good time as empty slots.
class LapChartWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit LapChartWindow(QWidget* parent = nullptr);

    void showLog(LapChartData data);
    const LapChartData& data() const { return data_; }

private:
    LapChartData data_;
};

}  // namespace lw
