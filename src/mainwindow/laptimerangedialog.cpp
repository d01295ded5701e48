/*
 * Asks for a range of lap times in two text fields and hands it back only once it parses. The
 * constructor fills the fields from the range held, if there is one. OK runs accept(), which
 * parses both texts together and either stores the result in range_ and closes, or shows the error
 * and stays open. Cancel, Esc and Ctrl+W leave range_ untouched, so range() is to be read only
 * after acceptance.
 */
#include "mainwindow/laptimerangedialog.h"

#include "logfile/lapanalysis.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace lw {

namespace {

QLineEdit* TimeField(QWidget* parent, const char* objectName, const QString& name,
                     const std::optional<std::uint32_t>& held)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setAccessibleName(name);
    field->setPlaceholderText(QStringLiteral("m:ss,mmm"));
    field->setClearButtonEnabled(true);
    // With no range held, or one open on this side, the field stays empty and shows the
    // placeholder.
    if (held)
        field->setText(QString::fromStdString(FormatLapTime(*held)));
    return field;
}

QLabel* Explanation(QWidget* parent, const std::optional<LapTimeRange>& held)
{
    // A free function has no tr() of its own; borrowing the dialog's keeps these texts in its
    // translation context.
    QString text = LapTimeRangeDialog::tr("Keep the logs whose best lap lies between these times, both included. "
                                          "Leave a side empty to leave it open.");
    if (held)
        text += QStringLiteral("\n\n") +
                LapTimeRangeDialog::tr("Shown now: %1. A new range narrows within it; \"Undo filter step\" takes "
                                       "it back.")
                    .arg(LapTimeRangeText(*held));
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lapTimeRangeExplanation"));
    label->setWordWrap(true);
    return label;
}

}  // namespace

LapTimeRangeDialog::LapTimeRangeDialog(const std::optional<LapTimeRange>& held, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Best lap between"));
    from_ = TimeField(this, "lapTimeFrom", tr("From"), held ? held->from : std::nullopt);
    to_ = TimeField(this, "lapTimeTo", tr("To"), held ? held->to : std::nullopt);
    auto* fields = new QFormLayout;
    fields->addRow(tr("&From:"), from_);
    fields->addRow(tr("&To:"), to_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("lapTimeRangeButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &LapTimeRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LapTimeRangeDialog::reject);
    // Esc closes a dialog by itself; Ctrl+W closes it as it closes the program's other windows.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            &LapTimeRangeDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Explanation(this, held));
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // Measured in the dialog's own font, so the minimum width grows with the text size.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 52);
    // A held range is offered to be narrowed: what is typed replaces its first time.
    from_->setFocus();
    from_->selectAll();
}

void LapTimeRangeDialog::accept()
{
    QString error;
    const std::optional<LapTimeRange> typed = ParseLapTimeRange(from_->text(), to_->text(), &error);
    if (!typed) {
        QMessageBox::warning(this, windowTitle(), error);
        // A blank side means open, so it does not count as a mistake.
        const auto notATime = [](const QLineEdit* field) {
            return !field->text().trimmed().isEmpty() && !ParseLapTime(field->text());
        };
        // The second field gets the focus only when it alone is unreadable, as with a valid first
        // time and "abc" in the second. If both are unreadable, or both are times in the wrong
        // order, the first field gets it.
        QLineEdit* mend = !notATime(from_) && notATime(to_) ? to_ : from_;
        mend->setFocus();
        mend->selectAll();
        return;
    }
    // Stored before QDialog::accept(), which emits accepted() and finished(): a slot on either may
    // already read range().
    range_ = *typed;
    QDialog::accept();
}

}  // namespace lw
