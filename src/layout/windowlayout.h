#pragma once

#include <QObject>
#include <QSizeF>

class QMainWindow;
class QTreeView;
class QWidget;

namespace lw {

// The geometry the layout pass works on, in twips. The window size is its outer (frame) size;
// control positions are relative to the client area.
struct LayoutRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct LayoutGeometry {
    float windowWidth = 0;
    float windowHeight = 0;
    LayoutRect listView1, listView2, listView3, listView4, sposta, picSplitter;
    float listView2Column = 0, listView3Column = 0, listView4Column = 0;
    // The height that shows every row of Log Info with its header, from the pane's font; 0 for
    // none. Not stored: the pass keeps Log Info at least this high while Setup keeps its least.
    float listView2RowsHeight = 0;
};

struct LayoutState {
    float PrevWidth = 0;
    qint16 PrevHeight = 0;
    bool SplitterDragging = false;
};

inline constexpr float MinimumWindowWidth = 11000;
inline constexpr float MinimumWindowHeight = 8000;

// The pass on values alone (everything after the minimum size is enforced), for tests.
// geometry.windowWidth and geometry.windowHeight are the window's present outer size. A previous
// size of zero (never recorded) counts as the present size, and a height beyond the 16-bit range
// of PrevHeight counts as that range's limit, so that neither can scale the splitter without end.
void LayoutPass(LayoutGeometry& geometry, LayoutState& state);

// Whether a drag may put the bar at x in a window of width windowWidth.
bool SplitterPositionAllowed(float x, float windowWidth);

// Applies the pass to the real window and drives the splitter drag on sposta. Form1 calls
// recordWindowSize() at start-up and LayoutWindow() on every resize.
class WindowLayout : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QMainWindow* window;
        QTreeView* ListView1;
        QTreeView* ListView2;
        QTreeView* ListView3;
        QTreeView* ListView4;
        QWidget* sposta;
        QWidget* picSplitter;
        // The most rows that ListView2 ever shows, all of which stay in sight.
        int logInfoRows = 0;
    };

    explicit WindowLayout(const Controls& controls, QObject* parent = nullptr);

    // The controls' geometry in twips (designed, or restored from the store), placed on the
    // widgets at once. The pass keeps working on these twips values, so that pixel rounding
    // never accumulates; the close stores them.
    void setGeometry(const LayoutGeometry& geometry);
    const LayoutGeometry& geometry() const { return geometry_; }

    // PrevWidth and PrevHeight from the window's present outer size.
    void recordWindowSize();
    // The frame around the client area as it is now, as no change of the window's size.
    void recordFrame();
    void setSplitterDragging(bool dragging) { state_.SplitterDragging = dragging; }
    const LayoutState& state() const { return state_; }

    void LayoutWindow();

    // The geometry that the pass gives the controls when the window's outer size becomes
    // outerPixels, as a resize from the present size does; nothing is placed. A window closed
    // maximised stores what its normal frame will show.
    LayoutGeometry geometryAtOuterSize(const QSize& outerPixels) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSizeF outerSizeTwips() const;
    QSizeF laidOutSizeTwips(QSize outerPixels) const;
    QSizeF frameTwips() const;
    void allowForFrameChange();
    void enforceMinimumSize();
    void placeControls();
    void place(QWidget* widget, const LayoutRect& rect);
    void beginDrag();
    void dragTo(int pointerX);
    void endDrag();

    Controls controls_;
    LayoutGeometry geometry_;
    LayoutState state_;
    // The frame around the client area when the size was last seen. Before the window is first
    // shown the frame is unknown and taken as none.
    QSizeF frame_;
    // Set while a pass runs: the pass resizes the window, which raises a resize event at once.
    bool layingOut_ = false;
};

}  // namespace lw
