#pragma once

#include "loglist/laptimerange.h"

#include <QDialog>

class QLineEdit;

namespace lw {

// "Best lap between": two lap times, either side empty. OK takes them only when both sides are
// times or empty; otherwise a message says which is not, and the dialog stays open.
class LapTimeRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit LapTimeRangeDialog(QWidget* parent = nullptr);

    // The range typed, once the dialog was accepted.
    const LapTimeRange& range() const { return range_; }

    void accept() override;

private:
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    LapTimeRange range_;
};

}  // namespace lw
