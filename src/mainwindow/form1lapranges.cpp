// "Best lap between…": a filter step beside the boxes' steps, on the Best lap column.
#include "mainwindow/form1.h"

#include "loglist/filters.h"
#include "loglist/laptimerange.h"
#include "loglist/loglist.h"
#include "mainwindow/laptimerangedialog.h"

namespace lw {

// The best laps are read as "Sort by lap time" reads them, once after a Load/Refresh: later steps,
// the sort and the folder's new logs take the same column.
void Form1::LapTimeRange_Click()
{
    LapTimeRangeDialog dialog(list_->lapTimeRange(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LapTimeRange range = dialog.range();
    if (list_->bestLapsFilled()) {
        applyLapTimeRange(range);
        return;
    }
    fillBestLaps([] {}, [this, range] { applyLapTimeRange(range); });
}

void Form1::applyLapTimeRange(const LapTimeRange& range)
{
    if (list_->applyFilterStep(LapTimeRangeStep, LapTimeRangeKey(range)))
        RefreshFilters();
}

}  // namespace lw
