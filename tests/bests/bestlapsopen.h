#pragma once

#include "mainwindow/backgroundread.h"
#include "bests/bestlapsdialog.h"
#include "mainwindow/form1.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace lw::test {

// Opens "Best laps" through its menu command and runs act on it while it is open. A dialog that
// act leaves open is closed afterwards; the result says whether act left it open.
inline bool OpenBestLaps(Form1& window, const std::function<void(BestLapsDialog&)>& act)
{
    bool acted = false;
    bool leftOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<BestLapsDialog*>(QApplication::activeModalWidget());
        if (acted || dialog == nullptr || !dialog->isVisible())
            return;
        acted = true;
        act(*dialog);
        leftOpen = dialog->isVisible();
        if (leftOpen)
            dialog->reject();
    });
    poll.start(5);
    window.findChild<QAction*>(QStringLiteral("bestLapsAction"))->trigger();
    // The lap tables are read off the window's thread; the dialog opens when they are in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return acted; }, 20000)) << "the dialog did not open";
    const auto* reads = window.findChild<BackgroundRead*>();
    EXPECT_TRUE(QTest::qWaitFor([reads] { return !reads->isRunning(); }, 20000));
    return leftOpen;
}

}  // namespace lw::test
