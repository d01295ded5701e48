#include "layout/windowlayout.h"

#include "common/twips.h"

#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lw {

namespace {

constexpr float PrevHeightLimit = std::numeric_limits<qint16>::max();

qint16 WholeTwips(float twips)
{
    const float whole = std::nearbyint(std::clamp(twips, -PrevHeightLimit - 1, PrevHeightLimit));
    return static_cast<qint16>(whole);
}

float Ratio(float size, float previous)
{
    return previous > 0 ? size / previous : 1.0f;
}

// The bar keeps its place relative to the window width, its height follows the window height,
// and the handle sits where the bar is.
void ScaleSplitter(LayoutGeometry& g, float widthRatio, float heightRatio)
{
    g.picSplitter.left = g.picSplitter.left * widthRatio;
    g.picSplitter.height = g.picSplitter.height * heightRatio;
    g.sposta.left = g.picSplitter.left;
    g.sposta.height = g.picSplitter.height;
}

void FitLogList(LayoutGeometry& g)
{
    g.listView1.width = g.sposta.left - 50;
    g.listView1.height = g.windowHeight - g.listView1.top - 700;
}

// The least of the Setup pane that Log Info's rows may leave it (five rows at 96 dpi).
constexpr float SmallestSetupHeight = 1200;

// The Log Info height is taken from the Setup pane's top as the previous pass left it, so the
// boundary between the two moves on every pass until it settles at (H - 1470) / 3. Where that
// leaves Log Info too short for its rows (a window about the designed size), the boundary goes
// down to show them, as far as the Setup pane keeps its least.
float LogInfoHeight(const LayoutGeometry& g)
{
    const float H = g.windowHeight;
    const float byRule = (H - g.listView3.top) / 2 - 50;
    const float highest = H - 700 - SmallestSetupHeight - 50 - g.listView2.top;
    return std::max(byRule, std::min(g.listView2RowsHeight, highest));
}

void FitDetailPanes(LayoutGeometry& g)
{
    const float W = g.windowWidth;
    const float H = g.windowHeight;
    LayoutRect& info = g.listView2;
    LayoutRect& laps = g.listView4;
    LayoutRect& setup = g.listView3;

    info.left = g.sposta.left + g.sposta.width + 50;
    info.width = (W - info.left) / 3 * 2 - 100;
    info.height = LogInfoHeight(g);

    laps.left = info.left + info.width + 5;
    laps.width = (W - info.left) / 3 - 100;
    laps.height = info.height;

    setup.top = info.top + info.height + 50;
    setup.left = info.left;
    setup.width = info.width + laps.width;
    setup.height = H - setup.top - 700;
}

void SetPaneColumns(LayoutGeometry& g)
{
    g.listView2Column = g.listView2.width - 70;
    g.listView3Column = g.listView3.width - 70;
    g.listView4Column = g.listView4.width - 70;
}

// The smallest whole number of pixels that is at least the given twips, so that a window
// enlarged to it never reads back as smaller than the minimum.
int CeilPixels(float twips, const QWidget* widget)
{
    return static_cast<int>(std::ceil(twips * widget->logicalDpiX() / 1440.0f));
}

// The header, the rows and the frame of a pane, from its font and style alone, so that the
// layout stays the same whatever the pane shows.
float RowsHeightTwips(const QTreeView* pane, int rows)
{
    if (rows <= 0)
        return 0;
    QStyleOptionViewItem item;
    item.initFrom(pane);
    item.font = pane->font();
    item.features = QStyleOptionViewItem::HasDisplay;
    item.text = QStringLiteral("Xg");
    const int row = pane->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), pane).height();
    const int header = pane->header()->isHidden() ? 0 : pane->header()->sizeHint().height();
    // A pixel more, which the rounding of twips to pixels at any dpi may take.
    return PixelsToTwips(header + rows * row + 2 * pane->frameWidth() + 1, pane);
}

void SetColumnWidth(QTreeView* pane, float twips)
{
    pane->header()->resizeSection(0, std::max(0, TwipsToPixels(twips, pane)));
}

}  // namespace

void LayoutPass(LayoutGeometry& geometry, LayoutState& state)
{
    const float W = geometry.windowWidth;
    const float H = geometry.windowHeight;
    const float widthRatio = Ratio(W, state.PrevWidth);
    const float heightRatio = Ratio(std::min(H, PrevHeightLimit), state.PrevHeight);
    state.PrevWidth = W;
    state.PrevHeight = WholeTwips(H);

    ScaleSplitter(geometry, widthRatio, heightRatio);
    FitLogList(geometry);
    FitDetailPanes(geometry);
    SetPaneColumns(geometry);
}

bool SplitterPositionAllowed(float x, float windowWidth)
{
    const float third = windowWidth / 3;
    return third <= x && x <= windowWidth - third;
}

WindowLayout::WindowLayout(const Controls& controls, QObject* parent)
    : QObject(parent), controls_(controls)
{
    controls_.sposta->setCursor(Qt::SizeHorCursor);
    controls_.sposta->installEventFilter(this);

    QWidget* bar = controls_.picSplitter;
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    bar->hide();

    // The pass owns the width of each pane's single column; a stretched last section would
    // override it.
    for (QTreeView* pane : {controls_.ListView2, controls_.ListView3, controls_.ListView4})
        pane->header()->setStretchLastSection(false);
}

void WindowLayout::setGeometry(const LayoutGeometry& geometry)
{
    geometry_ = geometry;
    placeControls();
}

void WindowLayout::recordWindowSize()
{
    const QSizeF outer = outerSizeTwips();
    geometry_.windowWidth = static_cast<float>(outer.width());
    geometry_.windowHeight = static_cast<float>(outer.height());
    state_.PrevWidth = geometry_.windowWidth;
    state_.PrevHeight = WholeTwips(geometry_.windowHeight);
    frame_ = frameTwips();
}

void WindowLayout::recordFrame()
{
    frame_ = frameTwips();
}

void WindowLayout::LayoutWindow()
{
    // The nested call from the resize below returns at once; this pass goes on with the size
    // that the resize produced.
    if (layingOut_)
        return;
    if (controls_.window->isMinimized())
        return;
    const QScopedValueRollback guard(layingOut_, true);

    enforceMinimumSize();
    allowForFrameChange();
    const QSizeF outer = outerSizeTwips();
    geometry_.windowWidth = static_cast<float>(outer.width());
    geometry_.windowHeight = static_cast<float>(outer.height());
    geometry_.listView2RowsHeight = RowsHeightTwips(controls_.ListView2, controls_.logInfoRows);
    LayoutPass(geometry_, state_);
    placeControls();
}

// A status bar takes its height from the bottom of the client area: the pass lays the controls out
// in what is left, as in a window that much shorter.
QSizeF WindowLayout::outerSizeTwips() const
{
    return laidOutSizeTwips(controls_.window->frameGeometry().size());
}

QSizeF WindowLayout::laidOutSizeTwips(QSize outer) const
{
    const QWidget* window = controls_.window;
    const auto* bar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar && !bar->isHidden())
        outer.rheight() -= bar->sizeHint().height();
    return {PixelsToTwips(outer.width(), window), PixelsToTwips(outer.height(), window)};
}

LayoutGeometry WindowLayout::geometryAtOuterSize(const QSize& outerPixels) const
{
    LayoutGeometry geometry = geometry_;
    LayoutState state = state_;
    const QSizeF outer = laidOutSizeTwips(outerPixels);
    geometry.windowWidth = static_cast<float>(outer.width());
    geometry.windowHeight = static_cast<float>(outer.height());
    LayoutPass(geometry, state);
    return geometry;
}

QSizeF WindowLayout::frameTwips() const
{
    const QWidget* window = controls_.window;
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    return {PixelsToTwips(frame.width(), window), PixelsToTwips(frame.height(), window)};
}

// A frame that appears (the window is first shown) or changes is no resize by the user: the
// previous size grows with it, so that the pass scales the splitter by the user's change alone.
void WindowLayout::allowForFrameChange()
{
    const QSizeF frame = frameTwips();
    const QSizeF growth = frame - frame_;
    frame_ = frame;
    if (growth.isNull())
        return;
    state_.PrevWidth += static_cast<float>(growth.width());
    state_.PrevHeight = WholeTwips(state_.PrevHeight + static_cast<float>(growth.height()));
}

void WindowLayout::enforceMinimumSize()
{
    QMainWindow* window = controls_.window;
    const QSize outer = window->frameGeometry().size();
    const int minimumWidth = CeilPixels(MinimumWindowWidth, window);
    const int minimumHeight = CeilPixels(MinimumWindowHeight, window);
    if (outer.width() >= minimumWidth && outer.height() >= minimumHeight)
        return;
    // resize() sets the client size; the frame around it stays as it is.
    const QSize frame = outer - window->geometry().size();
    window->resize(std::max(outer.width(), minimumWidth) - frame.width(),
                   std::max(outer.height(), minimumHeight) - frame.height());
}

// The panes' columns take their widths before the panes their sizes: a pane lays out its scroll
// bars as soon as it is resized, and a column still as wide as the pane was would call up a
// horizontal bar, which takes a row's height and so calls up the vertical bar, and both stay.
void WindowLayout::placeControls()
{
    SetColumnWidth(controls_.ListView2, geometry_.listView2Column);
    SetColumnWidth(controls_.ListView3, geometry_.listView3Column);
    SetColumnWidth(controls_.ListView4, geometry_.listView4Column);
    place(controls_.ListView1, geometry_.listView1);
    place(controls_.ListView2, geometry_.listView2);
    place(controls_.ListView3, geometry_.listView3);
    place(controls_.ListView4, geometry_.listView4);
    place(controls_.sposta, geometry_.sposta);
    place(controls_.picSplitter, geometry_.picSplitter);
}

void WindowLayout::place(QWidget* widget, const LayoutRect& rect)
{
    // A window at its minimum with a far restored splitter can ask for negative sizes; the
    // twips keep them, the widget gets none.
    widget->setGeometry(TwipsToPixels(rect.left, widget), TwipsToPixels(rect.top, widget),
                        std::max(0, TwipsToPixels(rect.width, widget)),
                        std::max(0, TwipsToPixels(rect.height, widget)));
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != controls_.sposta)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the second press of a quick double press
        beginDrag();
        return true;
    case QEvent::MouseMove:
        dragTo(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return true;
    case QEvent::MouseButtonRelease:
        endDrag();
        return true;
    default:
        return false;
    }
}

void WindowLayout::beginDrag()
{
    if (state_.SplitterDragging)
        return;
    state_.SplitterDragging = true;
    controls_.picSplitter->show();
    controls_.picSplitter->raise();
}

void WindowLayout::dragTo(int pointerX)
{
    if (!state_.SplitterDragging)
        return;
    const float x = geometry_.sposta.left + PixelsToTwips(pointerX, controls_.sposta);
    if (!SplitterPositionAllowed(x, static_cast<float>(outerSizeTwips().width())))
        return;
    geometry_.picSplitter.left = x;
    place(controls_.picSplitter, geometry_.picSplitter);
}

void WindowLayout::endDrag()
{
    if (!state_.SplitterDragging)
        return;
    LayoutWindow();
    state_.SplitterDragging = false;
    controls_.picSplitter->hide();
}

}  // namespace lw
