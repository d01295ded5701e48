/*
 * Lets the user set the rules for which logs to keep and shows at once what a clean-up would do.
 * Each change of a rule or value runs replan, which reads the controls through rules(), makes a
 * new plan, adds up the bytes and updates the summary and the buttons. The dialog removes nothing
 * itself: it closes with a result code that tells whether to show the logs, delete them or do
 * nothing. The candidates and the current time are taken once, when it is constructed, so plans
 * differ only by the rules.
 */
#include "bests/cleanupdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lw {

namespace {

QSpinBox* NumberBox(const char* objectName, int minimum, int maximum, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(objectName));
    // The range goes in before the value, since a new spin box reaches only to 99 and would cut
    // 365 days down to that. A value outside the range is moved to its nearest end: a best count
    // of 0 becomes 1.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

}  // namespace

CleanupDialog::CleanupDialog(CleanupCandidates candidates, const KeepRules& rules, bool byWeather, bool permanent,
                             QWidget* parent)
    : QDialog(parent),
      candidates_(std::move(candidates)),
      byWeather_(byWeather),
      permanent_(permanent),
      now_(QDateTime::currentDateTime())
{
    setWindowTitle(tr("Clean up"));
    setObjectName(QStringLiteral("cleanupDialog"));

    auto* intro = new QLabel(tr("Keep the logs that any of the ticked rules keeps; every other log shown goes."), this);
    intro->setWordWrap(true);

    auto* grid = new QGridLayout;
    // Each rule is created just before its value, and the default tab order follows the order of
    // creation.
    keepBest_ = addRule("keepBest", byWeather ? tr("Keep the best logs of each venue, car and weather:")
                                               : tr("Keep the best logs of each venue and car:"));
    bestCount_ = NumberBox("bestCount", 1, 999, rules.bestCount, this);
    keepRecent_ = addRule("keepRecent", tr("Keep every log newer than this many days:"));
    recentDays_ = NumberBox("recentDays", 0, 36500, rules.recentDays, this);
    keepNearBest_ = addRule("keepNearBest", tr("Keep every log with a lap within this many % of its best:"));
    nearBestPercent_ = new QDoubleSpinBox(this);
    nearBestPercent_->setObjectName(QStringLiteral("nearBestPercent"));
    nearBestPercent_->setRange(0, 100);
    nearBestPercent_->setDecimals(1);
    nearBestPercent_->setSingleStep(0.5);
    // Set after the range and the decimals, because the box rounds to the decimals it has: 1.04 is
    // shown, and used, as 1.0.
    nearBestPercent_->setValue(rules.nearBestPercent);
    keepContaining_ = addRule("keepContaining", tr("Keep every log whose Name, Setup or file name contains:"));
    containedText_ = new QLineEdit(rules.containedText, this);
    containedText_->setObjectName(QStringLiteral("containedText"));
    keepWithoutLaps_ = addRule("keepWithoutLaps", tr("Keep logs without laps"));

    // The ticks are set before any signal is connected. An earlier replan would reach for the
    // summary and buttons, which are created further down.
    keepBest_->setChecked(rules.keepBest);
    keepRecent_->setChecked(rules.keepRecent);
    keepNearBest_->setChecked(rules.keepNearBest);
    keepContaining_->setChecked(rules.keepContaining);
    keepWithoutLaps_->setChecked(rules.keepWithoutLaps);

    // Pairs each rule with the control for its value, in the order of the grid's lines; nullptr
    // marks a rule that has no value.
    const std::pair<QCheckBox*, QWidget*> ruleRows[] = {{keepBest_, bestCount_},
                                                        {keepRecent_, recentDays_},
                                                        {keepNearBest_, nearBestPercent_},
                                                        {keepContaining_, containedText_},
                                                        {keepWithoutLaps_, nullptr}};
    int line = 0;
    for (const auto& [rule, value] : ruleRows) {
        grid->addWidget(rule, line, 0);
        if (value) {
            // The value has no label of its own, so a screen reader gets the text of its rule.
            value->setAccessibleName(rule->text());
            grid->addWidget(value, line, 1);
        }
        ++line;
    }
    grid->setColumnStretch(1, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("cleanupSummary"));
    summary_->setAccessibleName(tr("What the clean-up does"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);

    auto* buttons = new QDialogButtonBox(this);
    show_ = buttons->addButton(tr("Show"), QDialogButtonBox::ActionRole);
    show_->setObjectName(QStringLiteral("showGoing"));
    show_->setToolTip(tr("Check the logs that would go in the list, to look at them first"));
    delete_ = buttons->addButton(permanent ? tr("Delete") : tr("Move to trash"), QDialogButtonBox::AcceptRole);
    delete_->setObjectName(QStringLiteral("deleteGoing"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    // Without a default button of the dialog's own, the button box would make its first button
    // with the accept role the default when shown, and that one deletes. This way Enter in a value
    // field closes the dialog instead.
    close->setDefault(true);
    for (QPushButton* button : {show_, delete_, close})
        button->setAccessibleName(button->text());
    // done closes the dialog with the code as its result; the ways through reject give
    // QDialog::Rejected.
    connect(show_, &QPushButton::clicked, this, [this] { done(ShowGoing); });
    connect(delete_, &QPushButton::clicked, this, [this] { done(DeleteGoing); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Esc rejects a QDialog already; this adds the platform's usual key for closing a window.
    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(summary_);
    layout->addStretch(1);
    layout->addWidget(buttons);

    for (QCheckBox* rule : {keepBest_, keepRecent_, keepNearBest_, keepContaining_, keepWithoutLaps_})
        connect(rule, &QCheckBox::toggled, this, &CleanupDialog::replan);
    for (QSpinBox* box : {bestCount_, recentDays_})
        connect(box, &QSpinBox::valueChanged, this, &CleanupDialog::replan);
    connect(nearBestPercent_, &QDoubleSpinBox::valueChanged, this, &CleanupDialog::replan);
    connect(containedText_, &QLineEdit::textChanged, this, &CleanupDialog::replan);
    // Nothing has been planned yet, as the signals were connected after the values were set; this
    // first call fills the summary and sets which controls are enabled.
    replan();
}

QCheckBox* CleanupDialog::addRule(const char* objectName, const QString& text)
{
    auto* rule = new QCheckBox(text, this);
    rule->setObjectName(QLatin1String(objectName));
    rule->setAccessibleName(text);
    return rule;
}

// The values of unticked rules are included, so a number the user typed is not lost when its rule
// is switched off.
KeepRules CleanupDialog::rules() const
{
    KeepRules rules;
    rules.keepBest = keepBest_->isChecked();
    rules.bestCount = bestCount_->value();
    rules.keepRecent = keepRecent_->isChecked();
    rules.recentDays = recentDays_->value();
    rules.keepNearBest = keepNearBest_->isChecked();
    rules.nearBestPercent = nearBestPercent_->value();
    rules.keepContaining = keepContaining_->isChecked();
    rules.containedText = containedText_->text();
    rules.keepWithoutLaps = keepWithoutLaps_->isChecked();
    return rules;
}

QString CleanupDialog::SummaryText(const CleanupPlan& plan, std::uint64_t bytes, bool permanent)
{
    // Untranslated, 3 logs going, 12 staying and 5242880 bytes read "3 log(s) would go, 12 stay;
    // 5.00 MiB to the trash" in an English locale. With none going, the size is left out.
    const QString counts = tr("%n log(s) would go", "", plan.going) + u", "_qs + tr("%n stay", "", plan.staying);
    if (plan.going == 0)
        return counts;
    const QString size = QLocale().formattedDataSize(static_cast<qint64>(bytes));
    return counts + u"; "_qs + (permanent ? tr("%1 deleted for good").arg(size) : tr("%1 to the trash").arg(size));
}

void CleanupDialog::replan()
{
    // A value can be edited only while its rule is ticked. Enabling or disabling a box does not
    // change its value, so this starts no further replan.
    bestCount_->setEnabled(keepBest_->isChecked());
    recentDays_->setEnabled(keepRecent_->isChecked());
    nearBestPercent_->setEnabled(keepNearBest_->isChecked());
    containedText_->setEnabled(keepContaining_->isChecked());

    // The plan is kept in the member, and since every change comes through here, it matches the
    // controls when the dialog closes.
    plan_ = PlanCleanup(candidates_.rows, candidates_.laps, rules(), now_, byWeather_);
    std::uint64_t bytes = 0;
    for (std::size_t row = 0; row < plan_.goes.size(); ++row) {
        // goes and bytes share the row as index. A row beyond the end of bytes adds nothing: with
        // rows 0 and 2 going and just two sizes, 100 and 200, the sum is 100.
        if (plan_.goes[row] && row < candidates_.bytes.size())
            bytes += candidates_.bytes[row];
    }
    summary_->setText(SummaryText(plan_, bytes, permanent_));
    // With nothing going both buttons are off, so their result codes are given only when the plan
    // has at least one log to go.
    show_->setEnabled(plan_.going > 0);
    delete_->setEnabled(plan_.going > 0);
}

}  // namespace lw
