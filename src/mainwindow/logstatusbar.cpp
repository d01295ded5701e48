#include "mainwindow/logstatusbar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace lw {

LogStatusBar::LogStatusBar(QMainWindow& window) : QObject(&window), bar_(window.statusBar())
{
    bar_->setObjectName(QStringLiteral("statusBar"));
    bar_->setSizeGripEnabled(false);
    counts_ = new QLabel(bar_);
    counts_->setObjectName(QStringLiteral("countsLabel"));
    bar_->addWidget(counts_, 1);
    setCounts(0, 0, 0);
}

void LogStatusBar::setCounts(int shown, int total, int checked)
{
    const QString text = shown == total ? tr("%n log(s), %1 checked", nullptr, total).arg(checked)
                                        : tr("%1 of %n log(s), %2 checked", nullptr, total).arg(shown).arg(checked);
    counts_->setText(text);
}

QString LogStatusBar::countsText() const
{
    return counts_->text();
}

}  // namespace lw
