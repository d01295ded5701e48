// The layout wired into the real main window: its resize and its splitter handle.
#include "mainwindow/form1.h"
#include "common/twips.h"

#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace lw {
namespace {

float OuterTwips(int pixels, const QWidget& window)
{
    return PixelsToTwips(pixels, &window);
}

TEST(Form1Layout, ResizeKeepsTheMinimumAndTheDragMovesTheRealHandle)
{
    Form1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* sposta = window.findChild<QWidget*>(QStringLiteral("sposta"));
    auto* picSplitter = window.findChild<QWidget*>(QStringLiteral("picSplitter"));
    auto* ListView1 = window.findChild<QTreeView*>(QStringLiteral("ListView1"));
    auto* ListView2 = window.findChild<QTreeView*>(QStringLiteral("ListView2"));
    ASSERT_TRUE(sposta && picSplitter && ListView1 && ListView2);

    window.resize(300, 200);
    const float height = OuterTwips(window.frameGeometry().height(), window);
    EXPECT_GE(OuterTwips(window.frameGeometry().width(), window), 11000);
    EXPECT_GE(height, 8000);
    // The status bar's height is taken from the bottom of the client area the lists fill.
    const float barHeight = OuterTwips(window.statusBar()->sizeHint().height(), window);
    EXPECT_EQ(ListView1->height(), TwipsToPixels(height - barHeight - 1320 - 700, ListView1));

    const int handleLeft = sposta->x();
    const int listWidth = ListView1->width();
    const QPoint grip(sposta->width() / 2, sposta->height() / 2);
    const int step = TwipsToPixels(900, sposta);
    QTest::mousePress(sposta, Qt::RightButton, {}, grip);
    EXPECT_TRUE(picSplitter->isVisible());
    QTest::mouseMove(sposta, grip - QPoint(sposta->width() / 2 + step, 0));
    EXPECT_EQ(picSplitter->x(), handleLeft - step);
    EXPECT_EQ(sposta->x(), handleLeft) << "the handle moved before the release";
    QTest::mouseRelease(sposta, Qt::RightButton, {}, grip);

    EXPECT_FALSE(picSplitter->isVisible());
    EXPECT_EQ(sposta->x(), handleLeft - step);
    // The log list and the panes follow the handle; a pixel either way is the rounding of twips.
    EXPECT_NEAR(ListView1->width(), listWidth - step, 1);
    EXPECT_NEAR(ListView2->x(), sposta->x() + TwipsToPixels(200, sposta), 1);
}

}  // namespace
}  // namespace lw
