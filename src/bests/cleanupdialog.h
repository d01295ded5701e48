#pragma once

#include "bests/keeprules.h"

#include <QDateTime>
#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lw {

// What a clean-up looks at: the rows shown, what the lap analysis read of each, and the bytes each
// log (with its sidecar) takes.
struct CleanupCandidates {
    std::vector<LogEntry> rows;
    std::vector<LogLaps> laps;
    std::vector<std::uint64_t> bytes;
};

// "Clean up": the keep rules, each with its check box and number, and below them, live, how many
// logs would go, how many stay and how much space they free. "Show" checks the logs that would go
// in the list; "Move to trash" hands them to the list's delete, with its confirmation. Either
// closes the dialog with the logs that would go; Close and Esc close it without a choice.
class CleanupDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Closed = QDialog::Rejected, ShowGoing = 2, DeleteGoing = 3 };

    CleanupDialog(CleanupCandidates candidates, const KeepRules& rules, bool byWeather, bool permanent,
                  QWidget* parent = nullptr);

    KeepRules rules() const;
    // One mark per candidate row: set for the logs that would go.
    const std::vector<bool>& going() const { return plan_.goes; }

    // What the summary says, for a plan: "3 logs would go, 12 stay; 4.2 MB to the trash".
    static QString SummaryText(const CleanupPlan& plan, std::uint64_t bytes, bool permanent);

private:
    void replan();
    QCheckBox* addRule(const char* objectName, const QString& text);

    CleanupCandidates candidates_;
    bool byWeather_;
    bool permanent_;
    QDateTime now_;
    CleanupPlan plan_;
    QCheckBox* keepBest_ = nullptr;
    QSpinBox* bestCount_ = nullptr;
    QCheckBox* keepRecent_ = nullptr;
    QSpinBox* recentDays_ = nullptr;
    QCheckBox* keepNearBest_ = nullptr;
    QDoubleSpinBox* nearBestPercent_ = nullptr;
    QCheckBox* keepContaining_ = nullptr;
    QLineEdit* containedText_ = nullptr;
    QCheckBox* keepWithoutLaps_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace lw
