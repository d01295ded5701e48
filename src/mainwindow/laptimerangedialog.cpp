#include "mainwindow/laptimerangedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace lw {

namespace {

QLineEdit* TimeField(QWidget* parent, const char* objectName, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setAccessibleName(name);
    field->setPlaceholderText(QStringLiteral("m:ss,mmm"));
    field->setClearButtonEnabled(true);
    return field;
}

}  // namespace

LapTimeRangeDialog::LapTimeRangeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Best lap between"));
    auto* explanation = new QLabel(tr("Keep the logs whose best lap lies between these times (m:ss,mmm); "
                                      "leave a side empty to leave it open."),
                                   this);
    explanation->setWordWrap(true);
    from_ = TimeField(this, "lapTimeFrom", tr("From"));
    to_ = TimeField(this, "lapTimeTo", tr("To"));
    auto* fields = new QFormLayout;
    fields->addRow(tr("&From:"), from_);
    fields->addRow(tr("&To:"), to_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LapTimeRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LapTimeRangeDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void LapTimeRangeDialog::accept()
{
    QString error;
    const std::optional<LapTimeRange> typed = ParseLapTimeRange(from_->text(), to_->text(), &error);
    if (!typed) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    range_ = *typed;
    QDialog::accept();
}

}  // namespace lw
