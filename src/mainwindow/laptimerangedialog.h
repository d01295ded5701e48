#pragma once

#include "loglist/laptimerange.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace lw {

// "Best lap between": two lap times, either side left empty to leave it open. OK takes them only
// when each side is a time or empty and the first is not the slower; otherwise a message says
// what is wrong and the dialog stays open on the field to mend. With a range held already, the
// dialog opens on it and says that a new one narrows within it.
class LapTimeRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit LapTimeRangeDialog(const std::optional<LapTimeRange>& held, QWidget* parent = nullptr);

    // The range typed, once the dialog was accepted.
    const LapTimeRange& range() const { return range_; }

    void accept() override;

private:
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    LapTimeRange range_;
};

}  // namespace lw
