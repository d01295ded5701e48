#include "mainwindow/form1.h"

#include "operations/absolutepath.h"
#include "mainwindow/backgroundread.h"
#include "mainwindow/checkboxclicks.h"
#include "operations/hiddenjournal.h"
#include "mainwindow/journalfile.h"
#include "loglist/folderfollower.h"
#include "loglist/loglist.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "loglist/panerows.h"
#include "mainwindow/logstatusbar.h"
#include "common/nativepath.h"
#include "settings/settingsstore.h"
#include "layout/firststart.h"
#include "layout/storedlayout.h"
#include "common/twips.h"
#include "layout/windowlayout.h"
#include "mainwindow/rowslaidout.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

namespace lw {

namespace {

// As long as a read's progress takes to appear in the status bar.
constexpr int GreyOutDelayMs = 250;

// A pane's header is the name assistive tools announce it by.
QStandardItemModel* PaneModel(QTreeView* pane)
{
    auto* model = new QStandardItemModel(0, 1, pane);
    model->setHorizontalHeaderLabels({pane->accessibleName()});
    pane->setModel(model);
    return model;
}

float ColumnTwips(const QTreeView* view, int column)
{
    return PixelsToTwips(view->header()->sectionSize(column), view);
}

LayoutRect TwipsOf(const QRect& pixels, const QWidget* window)
{
    return {PixelsToTwips(pixels.x(), window), PixelsToTwips(pixels.y(), window), PixelsToTwips(pixels.width(), window),
            PixelsToTwips(pixels.height(), window)};
}

}  // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent), controls_(BuildForm1Controls(*this))
{
    setWindowTitle(QStringLiteral("Lapwarden"));
    list_ = new LogList(this);
    // The system's trash, keeping where each file went, so that the delete can be undone.
    trash_ = [this](const std::vector<Path>& files) {
        if (files.empty())
            return false;
        auto trashed = TrashTogether(files);
        if (!trashed)
            return false;
        trashedNow_.insert(trashedNow_.end(), trashed->begin(), trashed->end());
        return true;
    };
    logs_ = list_->model();
    shown_ = list_->shown();
    controls_.ListView1->setModel(shown_);
    LayOutRowsAtOnce(*controls_.ListView1);
    reads_ = new BackgroundRead(*this, *list_->reads());
    greyOutDelay_ = new QTimer(this);
    greyOutDelay_->setSingleShot(true);
    greyOutDelay_->setInterval(GreyOutDelayMs);
    connect(greyOutDelay_, &QTimer::timeout, this, [this] { setControlsEnabled(false); });
    follower_ = new FolderFollower(*list_, this);
    logInfo_ = PaneModel(controls_.ListView2);
    setup_ = PaneModel(controls_.ListView3);
    lapTimes_ = PaneModel(controls_.ListView4);

    layout_ = new WindowLayout({this, controls_.ListView1, controls_.ListView2, controls_.ListView3,
                                controls_.ListView4, controls_.sposta, controls_.picSplitter, LogInfoRowCount},
                               this);
    setOuterSize(DesignedWindowWidth, DesignedWindowHeight);
    layout_->setGeometry(DesignedGeometry());
    for (int column = 0; column < LogColumnCount; ++column)
        setLogColumnWidth(column, DesignedColumnWidth);

    setUpList();
    connectCommands();
    connectLogsCommands();
    connectFolderFollower();
    // Installed after the window's own double-click filter: the filter installed last sees an event
    // first, so a double click on a check box only toggles it and opens nothing.
    new CheckBoxClicks(controls_.ListView1);
    Form_Load();
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    // Logs left hidden by a launch whose window is gone come back before anything else happens;
    // the journals of windows that still run are theirs.
    const auto dataFolder = HiddenJournalFolder();
    ReplayJournalsOfEndedWindows(dataFolder);
    journal_ = WindowJournal::Claim(dataFolder);
    layout_->recordWindowSize();
    SettingsStore store;
    const AppSettings settings = LoadAppSettings(store);
    if (settings.layout)
        applyStoredLayout(*settings.layout);
    else
        columnsToContents_ = true;
    folders = settings.folders;
    follower_->setEnabled(folders.FollowLogFolder != 0);
    takeAbsolutePaths();
    status_->setFolder(folders.filename);
    clampWindow();
    layout_->setSplitterDragging(false);
    layout_->recordWindowSize();
    // Shown maximised, the window keeps the restored frame as the one it goes back to. Setting
    // the state makes the window system's window, which may bring a frame: the size is recorded
    // before it.
    if (settings.layout && settings.layout->MainMaximized) {
        restoredClient_ = size();
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    updateActions();
}

// The stored window size lays the window out as every new size does (a window stored below the
// minimum grows to it, and the splitter's height follows the height) before the stored extents of
// the lists and the splitter's place are applied. A hidden window gets no resize event of its own.
void Form1::applyStoredLayout(const LayoutSettings& stored)
{
    LayoutRect window = StoredWindowRect(stored);
    fitOnScreen(window);
    placeWindow(window);
    layout_->LayoutWindow();
    layout_->setGeometry(RestoredGeometry(layout_->geometry(), stored));
    const float windowWidth = layout_->geometry().windowWidth;
    const LayoutSettings defaults;
    for (size_t column = 0; column < stored.lw1c.size(); ++column)
        setLogColumnWidth(static_cast<int>(column),
                          ShownColumnWidth(stored.lw1c[column], windowWidth, defaults.lw1c[column]));
}

bool Form1::fitOnScreen(LayoutRect& window) const
{
    const QScreen* shown = screen();
    if (!shown)
        return false;
    const QRect area = shown->availableVirtualGeometry();
    return FitWindowOnScreen(window, {PixelsToTwips(area.x(), this), PixelsToTwips(area.y(), this),
                                      PixelsToTwips(area.width(), this), PixelsToTwips(area.height(), this)});
}

// With no stored layout the window fits the screen it opens on, with the controls laid out for
// that size; the list's columns take the width of their contents after the first load.
void Form1::fitScreenAtFirstStart()
{
    if (!columnsToContents_)
        return;
    const QScreen* display = screen();
    if (display == nullptr)
        return;
    const QRect frame = FirstStartFrame(display->availableGeometry(), frameGeometry().size());
    if (frame.size() == frameGeometry().size())
        return;
    placeWindow({PixelsToTwips(frame.x(), this), PixelsToTwips(frame.y(), this), PixelsToTwips(frame.width(), this),
                 PixelsToTwips(frame.height(), this)});
    layout_->LayoutWindow();
}

// The designed window keeps the position that the window system chooses for it.
void Form1::clampWindow()
{
    LayoutRect window = windowTwips();
    bool clamped = fitOnScreen(window);
    clamped = ClampWindowRect(window) || clamped;
    if (!clamped)
        return;
    placeWindow(window);
    layout_->LayoutWindow();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (!saved_) {
        SettingsStore store;
        SaveAppSettings(store, currentLayout(), foldersToStore(), isMinimized());
        saved_ = true;
    }
    event->accept();
}

// A maximised window stores its normal frame, laid out as restoring it lays it out, so that the
// next start can go back to that frame from its maximised one.
LayoutSettings Form1::currentLayout() const
{
    LayoutSettings layout;
    layout.MainMaximized = isMaximized();
    const QRect frame = layout.MainMaximized ? normalFrame() : frameGeometry();
    const LayoutRect window = TwipsOf(frame, this);
    layout.MainLeft = window.left;
    layout.MainTop = window.top;
    layout.MainWidth = window.width;
    layout.MainHeight = window.height;
    for (size_t column = 0; column < layout.lw1c.size(); ++column)
        layout.lw1c[column] = ColumnTwips(controls_.ListView1, static_cast<int>(column));
    if (layout.MainMaximized) {
        const LayoutGeometry normal = layout_->geometryAtOuterSize(frame.size());
        StoreGeometry(normal, layout);
        layout.lw2c1 = normal.listView2Column;
        layout.lw3c1 = normal.listView3Column;
        layout.lw4c1 = normal.listView4Column;
        return layout;
    }
    StoreGeometry(layout_->geometry(), layout);
    layout.lw2c1 = ColumnTwips(controls_.ListView2, 0);
    layout.lw3c1 = ColumnTwips(controls_.ListView3, 0);
    layout.lw4c1 = ColumnTwips(controls_.ListView4, 0);
    return layout;
}

// Qt keeps the normal geometry of the client area. Until the window manager's frame has been
// fitted, the client area was sized and placed as the whole window (see fitIntoFirstFrame).
QRect Form1::normalFrame() const
{
    const QRect normal = normalGeometry();
    if (!normal.isValid())
        return frameGeometry();
    if (awaitingFrame_)
        return normal;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return normal.adjusted(frame.left() - client.left(), frame.top() - client.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
}

// Positions and sizes are those of the frame; resize() sets the client size inside it.
void Form1::placeWindow(const LayoutRect& outerTwips)
{
    loadedPosition_ = QPoint(TwipsToPixels(outerTwips.left, this), TwipsToPixels(outerTwips.top, this));
    move(*loadedPosition_);
    setOuterSize(outerTwips.width, outerTwips.height);
}

void Form1::setOuterSize(float widthTwips, float heightTwips)
{
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(TwipsToPixels(widthTwips, this) - frame.width(), TwipsToPixels(heightTwips, this) - frame.height());
}

LayoutRect Form1::windowTwips() const
{
    return TwipsOf(frameGeometry(), this);
}

void Form1::setLogColumnWidth(int column, float twips)
{
    controls_.ListView1->header()->resizeSection(column, std::max(0, TwipsToPixels(twips, controls_.ListView1)));
}

void Form1::setTrash(TrashStep trash)
{
    trash_ = std::move(trash);
}

void Form1::LayoutWindow()
{
    layout_->LayoutWindow();
    laidOut_ = true;
}

void Form1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    fitIntoFirstFrame();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Fitting into the frame lays the window out itself, once its own resize is done.
    if (!fittingFrame_ && !fitIntoFirstFrame())
        LayoutWindow();
}

// The window manager frames the window only once it is shown, around a client area that was
// sized as the whole window. The first time a frame is seen, the client area gives way to it, so
// that the window has the outer size and position that were set, and the close stores what the
// load restored instead of growing by the frame at every start. This is no resize by the user:
// the size is recorded anew before the window is laid out, so the splitter keeps its place.
bool Form1::fitIntoFirstFrame()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!awaitingFrame_ || frame.isNull())
        return false;
    // Started maximised, the window has the size the window system gives it until it is restored
    // to the size it was loaded with; the news of the state and of the size come in either order.
    // Its frame changes no size the splitter should follow: the loaded size stays the previous one.
    if (restoredClient_) {
        layout_->recordFrame();
        if (size() != *restoredClient_)
            return false;
    }
    if (isMaximized() || isMinimized())
        return false;
    awaitingFrame_ = false;
    {
        const QScopedValueRollback fitting(fittingFrame_, true);
        if (loadedPosition_)
            move(*loadedPosition_);
        resize(size() - frame);
    }
    // Restored from a maximised start, the window comes from another size: the pass scales the
    // splitter by that change as by any other.
    if (!restoredClient_)
        layout_->recordWindowSize();
    LayoutWindow();
    return true;
}

void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!laidOut_)
        LayoutWindow();
}

// Coming back from the task bar lays the window out for the size it has again.
void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The news of a restored state can come after the resize to the restored frame.
    if (fitIntoFirstFrame())
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized())
        LayoutWindow();
}

std::filesystem::path Form1::logFolder() const
{
    return ToNativePath(folders.filename);
}

// Taken once from the settings or the dialog: a relative folder or Interpreter path would name
// other files once the current directory is the Interpreter's.
void Form1::takeAbsolutePaths()
{
    folders.filename = FromNativePath(operations::AbsolutePath(ToNativePath(folders.filename)));
    folders.Motecname = FromNativePath(operations::AbsolutePath(ToNativePath(folders.Motecname)));
}

}  // namespace lw
