/*
 * Shows how far a long read has come, and keeps a short one silent. begin() hides the text and the
 * bar and starts a one-shot timer; setProgress() fills both even while they are hidden, and
 * appear() shows them when the timer fires. end() hides them again, so showCancelledLoad() has to
 * come after it for its text to stay.
 */
#include "mainwindow/readprogress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

#include <limits>

namespace lw {

namespace {

// A quick command shows no progress at all, so that the status bar does not flicker.
constexpr int ProgressDelayMs = 250;

// 12,345 in English; the group separator of the user's language, also where it is off by
// default (the C locale).
QString Count(std::size_t count)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qulonglong>(count));
}

int BarValue(std::size_t value)
{
    // QProgressBar counts in int, so larger values are capped at its maximum.
    return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

ReadProgress::ReadProgress(QWidget* parent)
    : QWidget(parent), text_(new QLabel(this)), bar_(new QProgressBar(this)), delay_(new QTimer(this))
{
    setObjectName(QStringLiteral("readProgress"));
    text_->setObjectName(QStringLiteral("readProgressText"));
    bar_->setObjectName(QStringLiteral("readProgressBar"));
    bar_->setAccessibleName(tr("Reading logs"));
    bar_->setTextVisible(false);
    bar_->setMaximumWidth(200);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    delay_->setSingleShot(true);
    delay_->setInterval(ProgressDelayMs);
    connect(delay_, &QTimer::timeout, this, &ReadProgress::appear);
    text_->hide();
    bar_->hide();
}

void ReadProgress::begin()
{
    text_->clear();
    text_->hide();
    bar_->hide();
    // An empty range makes the bar a busy indicator until setProgress() brings a total.
    bar_->setRange(0, 0);
    delay_->start();
}

void ReadProgress::setProgress(std::size_t done, std::size_t total)
{
    // An unknown total leaves the bar and the text as they were.
    if (total == 0)
        return;
    bar_->setRange(0, BarValue(total));
    bar_->setValue(BarValue(done));
    text_->setText(tr("Reading logs: %1 of %2").arg(Count(done), Count(total)));
}

void ReadProgress::appear()
{
    text_->show();
    bar_->show();
}

void ReadProgress::end()
{
    // Without this, a read that ends within the delay would still bring up the bar afterwards.
    delay_->stop();
    text_->hide();
    bar_->hide();
}

void ReadProgress::showCancelledLoad()
{
    text_->setText(tr("Load cancelled"));
    text_->show();
}

}  // namespace lw
