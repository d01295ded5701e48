// The layout on a real window (offscreen): the minimum size, the minimized guard, a resize
// raised from inside a pass, and the splitter drag through mouse events on the handle.
#include "test_design_geometry.h"
#include "common/twips.h"
#include "layout/windowlayout.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lw {
namespace {

using test::DesignGeometry;

// A main window with the controls the layout works on, laid out on every resize as the
// program's main window is.
class LayoutTestWindow : public QMainWindow {
public:
    // Qt holds back the resize event of a hidden widget until it is shown, so the first
    // LayoutWindow call comes with show(), when the layout already has its controls and geometry.
    LayoutTestWindow()
    {
        auto* client = new QWidget(this);
        setCentralWidget(client);
        ListView1 = pane(client, "ListView1");
        ListView2 = pane(client, "ListView2");
        ListView3 = pane(client, "ListView3");
        ListView4 = pane(client, "ListView4");
        sposta = new QWidget(client);
        picSplitter = new QWidget(client);
        layout = std::make_unique<WindowLayout>(WindowLayout::Controls{
            this, ListView1, ListView2, ListView3, ListView4, sposta, picSplitter});
        layout->setGeometry(DesignGeometry());
        resizeTwips(11115, 7305);
        // Comes after the resize, so that the first pass compares with the design width and leaves
        // the bar at 6840.
        layout->recordWindowSize();
    }

    // Sets the outer size; the frame is none before the window is first shown.
    void resizeTwips(float width, float height)
    {
        // QWidget::resize sets the size without the frame, so the frame is taken off the outer
        // size asked for. At 96 dpi a twip is a fifteenth of a pixel, and 11115 twips make 741
        // pixels.
        const QSize frame = frameGeometry().size() - size();
        resize(TwipsToPixels(width, this) - frame.width(),
               TwipsToPixels(height, this) - frame.height());
    }

    // The controls belong to the client widget through their Qt parents. The members of this class
    // are destroyed before the QWidget base deletes its children, so the layout goes before the
    // controls it points to.
    QTreeView* ListView1;
    QTreeView* ListView2;
    QTreeView* ListView3;
    QTreeView* ListView4;
    QWidget* sposta;
    QWidget* picSplitter;
    std::unique_ptr<WindowLayout> layout;
    // Lets a test prove that a pass really raised a second resize event.
    int resizeEvents = 0;

protected:
    // LayoutWindow may enlarge the window, and that resize enters this function again before the
    // outer call has returned.
    void resizeEvent(QResizeEvent* event) override
    {
        QMainWindow::resizeEvent(event);
        ++resizeEvents;
        layout->LayoutWindow();
    }

private:
    QTreeView* pane(QWidget* parent, const char* name)
    {
        auto* view = new QTreeView(parent);
        view->setObjectName(QString::fromLatin1(name));
        // One column is enough, but it has to exist: ExpectColumn reads the size of header section
        // 0. The view owns the model.
        auto* model = new QStandardItemModel(0, 1, view);
        view->setModel(model);
        return view;
    }
};

// Measures with the frame included, which is the size the geometry's windowWidth is compared with.
float OuterWidthTwips(const QWidget& window)
{
    return PixelsToTwips(window.frameGeometry().width(), &window);
}

float OuterHeightTwips(const QWidget& window)
{
    return PixelsToTwips(window.frameGeometry().height(), &window);
}

// Converts left, top, width and height each on its own. The right edge is thus the rounded left
// plus the rounded width, which can differ by a pixel from rounding their sum.
void ExpectPlaced(const QWidget* widget, const LayoutRect& rect)
{
    const QRect expected(TwipsToPixels(rect.left, widget), TwipsToPixels(rect.top, widget),
                         TwipsToPixels(rect.width, widget), TwipsToPixels(rect.height, widget));
    EXPECT_EQ(widget->geometry(), expected) << widget->objectName().toStdString();
}

void ExpectColumn(const QTreeView* pane, float twips)
{
    EXPECT_EQ(pane->header()->sectionSize(0), TwipsToPixels(twips, pane))
        << pane->objectName().toStdString();
}

class WindowLayoutTest : public ::testing::Test {
protected:
    // Showing the window delivers the held-back resize event, so every test starts after a first
    // pass, with the frame in place.
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // An 11115 twips wide window, whose bar may go from 3705 to 7410, with bar and handle at 6840.
    void layOutAtDesignWidth()
    {
        // 8010 twips are 534 pixels at 96 dpi, the first whole pixel above the minimum of 8000, so
        // the pass has no need to enlarge the window.
        window.resizeTwips(11115, 8010);
        LayoutGeometry g = window.layout->geometry();
        // Bar and handle are both put back, because an earlier drag in the same test leaves them
        // elsewhere.
        g.picSplitter.left = g.sposta.left = 6840;
        window.layout->setGeometry(g);
    }

    // The handle's pointer position for a bar left of x twips.
    QPoint pointerFor(float x) const
    {
        // Mouse positions are local to the handle, which stays in place while the bar is dragged.
        // With the handle at 6840, a bar left of 6000 is -840 twips, or 56 pixels to the left of
        // the handle at 96 dpi.
        const float relative = x - window.layout->geometry().sposta.left;
        return {TwipsToPixels(relative, window.sposta), window.sposta->height() / 2};
    }

    LayoutTestWindow window;
};

// The design height of 7305 is below the minimum, so this first pass also has to enlarge the
// window, and the geometry must hold the size it ends up with.
TEST_F(WindowLayoutTest, FirstPassPlacesTheControlsAndTheirColumns)
{
    const LayoutGeometry& g = window.layout->geometry();
    EXPECT_FLOAT_EQ(g.windowWidth, OuterWidthTwips(window));
    EXPECT_FLOAT_EQ(g.windowHeight, OuterHeightTwips(window));
    EXPECT_GE(g.windowHeight, MinimumWindowHeight);
    // The frame that appeared with the window is no change of width.
    EXPECT_FLOAT_EQ(g.picSplitter.left, 6840);
    ExpectPlaced(window.ListView1, g.listView1);
    ExpectPlaced(window.ListView2, g.listView2);
    ExpectPlaced(window.ListView3, g.listView3);
    ExpectPlaced(window.ListView4, g.listView4);
    ExpectPlaced(window.sposta, g.sposta);
    ExpectPlaced(window.picSplitter, g.picSplitter);
    ExpectColumn(window.ListView2, g.listView2.width - 70);
    ExpectColumn(window.ListView3, g.listView3.width - 70);
    ExpectColumn(window.ListView4, g.listView4.width - 70);
    EXPECT_EQ(window.sposta->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_FALSE(window.picSplitter->isVisible());
    EXPECT_EQ(window.picSplitter->palette().color(QPalette::Window), QColor(128, 128, 128));
}

TEST_F(WindowLayoutTest, ShrinkingBelowTheMinimumSnapsBack)
{
    struct Case {
        const char* name;
        float width, height;  // asked for, twips
        float expectedWidth, expectedHeight;
    };
    // 11000 and 8000 twips are 733.3 and 533.3 pixels at 96 dpi; the window gets the whole
    // pixel that reaches the minimum.
    const float onePixel = PixelsToTwips(1, &window);
    const Case cases[] = {
        {"narrower", 9000, 9000, MinimumWindowWidth, 9000},
        {"lower", 12000, 6000, 12000, MinimumWindowHeight},
        {"both", 3000, 3000, MinimumWindowWidth, MinimumWindowHeight},
        {"at the minimum", 11010, 8010, 11010, 8010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.resizeTwips(c.width, c.height);
        // A minimum that falls between two pixels is rounded up: 11000 twips give 734 pixels, or
        // 11010 twips, which is at least the minimum and less than one pixel above it.
        EXPECT_GE(OuterWidthTwips(window), c.expectedWidth);
        EXPECT_LT(OuterWidthTwips(window), c.expectedWidth + onePixel);
        EXPECT_GE(OuterHeightTwips(window), c.expectedHeight);
        EXPECT_LT(OuterHeightTwips(window), c.expectedHeight + onePixel);
        const LayoutGeometry& g = window.layout->geometry();
        EXPECT_FLOAT_EQ(g.windowWidth, OuterWidthTwips(window));
        // The recorded width must be the one after the enlargement, or the next resize would scale
        // the bar from a width the window never kept.
        EXPECT_FLOAT_EQ(window.layout->state().PrevWidth, OuterWidthTwips(window));
        ExpectPlaced(window.ListView3, g.listView3);
    }
}

TEST_F(WindowLayoutTest, MinimizedWindowIsNotLaidOutAndRestoringScalesFromBefore)
{
    window.resizeTwips(12000, 9000);
    const LayoutGeometry before = window.layout->geometry();
    const LayoutState stateBefore = window.layout->state();

    window.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window.isMinimized());
    window.resizeTwips(18000, 3000);  // below the minimum height: a pass would enlarge it
    // Called directly, so the guard is tested whether or not the platform sent a resize event to
    // the minimized window.
    window.layout->LayoutWindow();

    EXPECT_FLOAT_EQ(OuterHeightTwips(window), 3000);
    EXPECT_FLOAT_EQ(window.layout->geometry().picSplitter.left, before.picSplitter.left);
    EXPECT_FLOAT_EQ(window.layout->geometry().listView3.top, before.listView3.top);
    EXPECT_FLOAT_EQ(window.layout->state().PrevWidth, stateBefore.PrevWidth);
    EXPECT_EQ(window.layout->state().PrevHeight, stateBefore.PrevHeight);

    window.setWindowState(Qt::WindowNoState);
    // Forces the pass that was held back. It scales from the width before minimizing, 18000 /
    // 12000 = 1.5, and raises the height of 3000 to the minimum. Had restoring already run a pass,
    // this one would find the width unchanged and leave the bar alone.
    window.layout->LayoutWindow();
    EXPECT_FLOAT_EQ(window.layout->geometry().picSplitter.left,
                    before.picSplitter.left * (18000.0f / stateBefore.PrevWidth));
    EXPECT_FLOAT_EQ(OuterHeightTwips(window), 8010);
}

TEST_F(WindowLayoutTest, ResizeRaisedInsideAPassLeavesOnePassOnTheFinalSize)
{
    window.resizeTwips(15000, 10000);
    // Kept from before the resize, because the expected positions below are one single step away
    // from these values.
    const LayoutGeometry before = window.layout->geometry();
    const float prevWidth = window.layout->state().PrevWidth;
    window.resizeEvents = 0;

    window.resizeTwips(6000, 5000);  // the pass enlarges the window from inside its own resize

    // One event is for the size asked for and one for the enlargement. Without the nested event
    // the checks below would not show that the two led to one pass.
    ASSERT_EQ(window.resizeEvents, 2) << "the enlargement raised no nested resize event";
    const LayoutGeometry& g = window.layout->geometry();
    const float width = OuterWidthTwips(window);
    const float height = OuterHeightTwips(window);
    EXPECT_FLOAT_EQ(g.windowWidth, width);
    EXPECT_FLOAT_EQ(g.windowHeight, height);
    EXPECT_FLOAT_EQ(window.layout->state().PrevWidth, width);
    // One scaling, from 15000 to the final 11010 twips. Scaling by way of 6000 would first pull
    // the bar left of where it belongs.
    EXPECT_FLOAT_EQ(g.picSplitter.left, before.picSplitter.left * (width / prevWidth));
    EXPECT_FLOAT_EQ(g.sposta.left, g.picSplitter.left);
    // The Log Info / Setup boundary moved once, not once for each resize event.
    EXPECT_FLOAT_EQ(g.listView2.height, (height - before.listView3.top) / 2 - 50);
    ExpectPlaced(window.ListView2, g.listView2);
}

// The moves are made in order between press and release; with no moves the bar has to stay at
// 6840.
struct Drag {
    const char* name;
    Qt::MouseButton button;
    std::vector<float> moves;  // the bar left (twips) each move points at
    float expectedLeft;
};

// The positions are multiples of 15 twips, hence whole pixels at 96 dpi, and survive the
// conversion unchanged. A move past a limit is ignored, not cut to the limit: after 5340, a move
// to 3690 leaves the bar at 5340 and not at 3705.
const Drag Drags[] = {
    {"left button", Qt::LeftButton, {6000, 5340}, 5340},
    {"right button", Qt::RightButton, {7035}, 7035},
    {"middle button", Qt::MiddleButton, {4500}, 4500},
    {"to both limits", Qt::LeftButton, {7410, 3705}, 3705},
    {"past the left limit", Qt::LeftButton, {5340, 3690}, 5340},
    {"past the right limit", Qt::RightButton, {7290, 7425, 9000}, 7290},
    {"never moved", Qt::LeftButton, {}, 6840},
};

TEST_F(WindowLayoutTest, DragMovesTheBarWithinLimitsAndTheHandleOnRelease)
{
    for (const Drag& drag : Drags) {
        SCOPED_TRACE(drag.name);
        // The cases share one window, so each starts from the same bar and handle position.
        layOutAtDesignWidth();
        // Read before the press, since the release moves this top. The height checked at the end
        // follows from this value only if the whole drag ran exactly one pass.
        const float setupTop = window.layout->geometry().listView3.top;
        const QPoint start = pointerFor(6840);

        QTest::mousePress(window.sposta, drag.button, {}, start);
        EXPECT_TRUE(window.layout->state().SplitterDragging);
        EXPECT_TRUE(window.picSplitter->isVisible());
        for (float x : drag.moves)
            QTest::mouseMove(window.sposta, pointerFor(x));
        EXPECT_FLOAT_EQ(window.layout->geometry().picSplitter.left, drag.expectedLeft);
        EXPECT_FLOAT_EQ(window.layout->geometry().sposta.left, 6840) << "the handle moved early";
        const QPoint barCentre = window.picSplitter->geometry().center();
        // childAt gives the topmost visible child, so this shows that the bar is drawn over the
        // lists during the drag.
        EXPECT_EQ(window.centralWidget()->childAt(barCentre), window.picSplitter);

        QTest::mouseRelease(window.sposta, drag.button, {}, pointerFor(drag.expectedLeft));
        const LayoutGeometry& g = window.layout->geometry();
        EXPECT_FALSE(window.layout->state().SplitterDragging);
        EXPECT_FALSE(window.picSplitter->isVisible());
        EXPECT_FLOAT_EQ(g.sposta.left, drag.expectedLeft);
        EXPECT_FLOAT_EQ(g.listView1.width, drag.expectedLeft - 50);
        // The list starts after the handle, 150 twips wide, and a gap of 50.
        EXPECT_FLOAT_EQ(g.listView2.left, drag.expectedLeft + 200);
        EXPECT_FLOAT_EQ(g.listView2.height, (g.windowHeight - setupTop) / 2 - 50);
        ExpectPlaced(window.sposta, g.sposta);
        ExpectPlaced(window.ListView1, g.listView1);
    }
}

// The top of listView3 serves as the sign of a pass, since a pass moves it unless it has already
// settled.
TEST_F(WindowLayoutTest, PressDuringADragAndReleaseOutsideOneChangeNothing)
{
    layOutAtDesignWidth();
    const LayoutGeometry idle = window.layout->geometry();
    QTest::mouseRelease(window.sposta, Qt::LeftButton, {}, pointerFor(5040));
    EXPECT_FLOAT_EQ(window.layout->geometry().listView3.top, idle.listView3.top);
    EXPECT_FLOAT_EQ(window.layout->geometry().sposta.left, idle.sposta.left);
    EXPECT_FALSE(window.picSplitter->isVisible());

    QTest::mousePress(window.sposta, Qt::LeftButton, {}, pointerFor(idle.sposta.left));
    QTest::mouseMove(window.sposta, pointerFor(5040));
    // A second button pressed in the middle of a drag must neither restart it nor end it: the bar
    // stays at 5040 and the handle where the drag began.
    QTest::mousePress(window.sposta, Qt::RightButton, {}, pointerFor(5040));
    EXPECT_TRUE(window.layout->state().SplitterDragging);
    EXPECT_TRUE(window.picSplitter->isVisible());
    EXPECT_FLOAT_EQ(window.layout->geometry().picSplitter.left, 5040);
    EXPECT_FLOAT_EQ(window.layout->geometry().sposta.left, idle.sposta.left);
    EXPECT_FLOAT_EQ(window.layout->geometry().listView3.top, idle.listView3.top);

    // The release of either button ends the drag, even though the left one began it. The left
    // release that follows finds no drag and changes nothing.
    QTest::mouseRelease(window.sposta, Qt::RightButton, {}, pointerFor(5040));
    EXPECT_FLOAT_EQ(window.layout->geometry().sposta.left, 5040);
    EXPECT_FALSE(window.picSplitter->isVisible());
    QTest::mouseRelease(window.sposta, Qt::LeftButton, {}, pointerFor(5040));
    EXPECT_FLOAT_EQ(window.layout->geometry().sposta.left, 5040);
}

}  // namespace
}  // namespace lw
