/*
 * Builds the main window's menu bar and central widget, and returns plain pointers to the controls
 * in one struct. BuildForm1Controls creates the central widget, then runs the builders in turn,
 * each filling its own fields of that struct. Filters and buttons come from tables measured in
 * twips, which Place converts to pixels. The lists and splitter widgets get no position here;
 * DesignedGeometry supplies their rectangles for the layout pass. The setup pane's font is chosen
 * by measuring installed faces, since its text needs equal character advances.
 */
#include "mainwindow/form1controls.h"

#include "mainwindow/filenamedelegate.h"
#include "mainwindow/filterbox.h"
#include "loglist/logentry.h"
#include "common/twips.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>

namespace lw {

namespace {

// There are 1440 twips to an inch, so a width of 1455 is about 97 pixels at 96 dpi.
struct TwipsRect {
    float left, top, width, height;
};

void Place(QWidget* widget, const TwipsRect& rect)
{
    // Positions are relative to the parent widget, so the tables measure from the corner of the
    // central widget, below the menu bar.
    widget->setGeometry(TwipsToPixels(rect.left, widget), TwipsToPixels(rect.top, widget),
                        TwipsToPixels(rect.width, widget), TwipsToPixels(rect.height, widget));
}

// Box i, with its caption. The captions of the last two boxes are Label1_7 and Label1_6: the
// lower row reads Setup, Round, Weather, Session while the boxes are numbered by column.
struct FilterDesign {
    float boxLeft, boxTop;
    // Index into Label1, separate from the box number. The table must use each value from 0 to 7
    // once, or a Label1 entry stays null.
    int label;
    QString caption;
    float labelLeft, labelTop;
};

// The position in this table is the box number. Entry 6, for example, is the Session box at left
// 6120 with caption Label1_7, while entry 7 is Weather at left 4080 with Label1_6.
const std::array<FilterDesign, FilterBoxCount> FilterDesigns{{
    {0, 240, 0, QStringLiteral("Name"), 120, 0},
    {2040, 240, 1, QStringLiteral("Venue"), 2160, 0},
    {4080, 240, 2, QStringLiteral("Car"), 4200, 0},
    {6120, 240, 3, QStringLiteral("Date"), 6240, 0},
    {0, 960, 4, QStringLiteral("Setup"), 120, 720},
    {2040, 960, 5, QStringLiteral("Round"), 2160, 720},
    {6120, 960, 7, QStringLiteral("Session"), 6240, 720},
    {4080, 960, 6, QStringLiteral("Weather"), 4200, 720},
}};

struct ButtonDesign {
    // A pointer to member lets one loop fill differently named fields of Form1Controls.
    QPushButton* Form1Controls::*member;
    const char* objectName;
    QString caption;
    QString toolTip;
    TwipsRect rect;
};

// The array size must equal the number of rows: a spare element would hold a null member pointer,
// through which BuildButtons would write. The load button spans both columns: 9600 + 1455 - 8160 =
// 2895.
const std::array<ButtonDesign, 7> ButtonDesigns{{
    {&Form1Controls::deleteButton, "delete", QStringLiteral("Delete sel. lap"),
     QStringLiteral("Delete selected log files"), {8160, 0, 1455, 255}},
    {&Form1Controls::motec, "motec", QStringLiteral("Motec sel. lap"),
     QStringLiteral("Open motec interpreter with selected log file"), {8160, 240, 1455, 255}},
    {&Form1Controls::SortLap, "SortLap", QStringLiteral("Sort by lap time"),
     QStringLiteral("Sort laps by fastet lap time, is better to choose a venue first"), {8160, 480, 1455, 255}},
    {&Form1Controls::CheckAll, "CheckAll", QStringLiteral("Select All"), QStringLiteral("Select alll log file"),
     {9600, 0, 1455, 255}},
    {&Form1Controls::uncheckall, "uncheckall", QStringLiteral("Unselect All"),
     QStringLiteral("Unselect all log file"), {9600, 240, 1455, 255}},
    {&Form1Controls::MarkEmpty, "MarkEmpty", QStringLiteral("Select empty log"),
     QStringLiteral("Automatically select log file without good lap time"), {9600, 480, 1455, 255}},
    {&Form1Controls::loadfile, "loadfile", QStringLiteral("Load/Refresh"),
     QStringLiteral("load or refresh log file list, use also for clear search filter"), {8160, 840, 2895, 375}},
}};

void BuildFilters(Form1Controls& controls, QWidget* client)
{
    for (int box = 0; box < FilterBoxCount; ++box) {
        const FilterDesign& design = FilterDesigns[static_cast<size_t>(box)];
        auto* label = new QLabel(design.caption, client);
        label->setObjectName(QStringLiteral("Label1_%1").arg(design.label));
        label->setAlignment(Qt::AlignCenter);
        Place(label, {design.labelLeft, design.labelTop, 1575, 255});
        // Stored under the caption's own number, so Label1[7] belongs to Combo1[6].
        controls.Label1[static_cast<size_t>(design.label)] = label;

        auto* combo = new FilterBox(client);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(box));
        // The caption is a separate label not tied to the box, so assistive tools need the name
        // set here.
        combo->setAccessibleName(design.caption);
        Place(combo, {design.boxLeft, design.boxTop, 1935, 315});
        controls.Combo1[static_cast<size_t>(box)] = combo;
    }
}

void BuildButtons(Form1Controls& controls, QWidget* client)
{
    for (const ButtonDesign& design : ButtonDesigns) {
        auto* button = new QPushButton(design.caption, client);
        button->setObjectName(QString::fromLatin1(design.objectName));
        button->setToolTip(design.toolTip);
        button->setAccessibleName(design.caption);
        Place(button, design.rect);
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // controls.*(design.member).
        controls.*design.member = button;
    }
}

QTreeView* BuildList(QWidget* client, const char* objectName, const QString& accessibleName)
{
    auto* view = new QTreeView(client);
    view->setObjectName(QString::fromLatin1(objectName));
    view->setAccessibleName(accessibleName);
    // Without branch marks or expansion the tree view behaves as a flat table with columns.
    view->setRootIsDecorated(false);
    // Lets the view measure one row and reuse its height, which keeps long lists quick; every row
    // must then really be equally high.
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->header()->setSectionsMovable(false);
    return view;
}

// The controls are sized for an 8-point sans serif face; the system's larger default would cut
// their captions.
QFont ControlFont(QFont font)
{
    font.setPointSizeF(8);
    return font;
}

// The setup text lines its columns up with TABs, which holds only where every character advances
// as far as any other. Fontconfig does not flag every such face as fixed pitch (Noto Sans Mono is
// not), so the advances themselves decide.
bool AdvancesEqually(const QFont& font)
{
    // Advances depend on size and style, so the font passed in must already be the one that will
    // be shown. Widths are whole pixels, so smaller differences can go unnoticed.
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char('M'));
    for (const char character : {'i', 'W', '.', ' ', '0'}) {
        if (metrics.horizontalAdvance(QLatin1Char(character)) != width)
            return false;
    }
    // Rejects a face that reports zero for every character, which would otherwise pass as equal.
    return width > 0;
}

QFont AtSetupSize(QFont font)
{
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// Courier New, the face the setup texts were laid out in, then the system's fixed face, then any
// face installed whose characters all advance alike; the system's fixed face when none does.
QFont SetupFont()
{
    // Listed in order of preference; the first that passes the measurement wins.
    QList<QFont> candidates;
    const QString courier = QStringLiteral("Courier New");
    // Qt silently substitutes another face for a missing family, so the name is added only when it
    // is installed.
    if (QFontDatabase::hasFamily(courier))
        candidates.append(QFont(courier));
    candidates.append(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFont hinted(QStringLiteral("monospace"));
    hinted.setStyleHint(QFont::TypeWriter);
    candidates.append(hinted);
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family))
            candidates.append(QFont(family));
    }
    for (const QFont& candidate : candidates) {
        const QFont font = AtSetupSize(candidate);
        if (AdvancesEqually(font))
            return font;
    }
    // Reached only when every candidate failed. It measures all families, including those not
    // flagged as fixed pitch, which the loop above left out.
    for (const QString& family : QFontDatabase::families()) {
        const QFont font = AtSetupSize(QFont(family));
        if (AdvancesEqually(font))
            return font;
    }
    return AtSetupSize(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void BuildLists(Form1Controls& controls, QWidget* client)
{
    controls.ListView1 = BuildList(client, "ListView1", QStringLiteral("Logs"));
    controls.ListView1->setToolTip(QStringLiteral("Double click to open a lap in motec"));
    // A click on the highlighted row's name edits it, and so does the Rename command (F2); a
    // double click opens the Interpreter.
    controls.ListView1->setEditTriggers(QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a column delegate, so the delegate must live as long as
    // the view.
    controls.ListView1->setItemDelegateForColumn(FileColumn, new FileNameDelegate(controls.ListView1));
    controls.ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    controls.ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    controls.ListView1->setAllColumnsShowFocus(true);
    // The last column keeps its own width here instead of filling the remaining space, as it does
    // by default in the other lists.
    controls.ListView1->header()->setStretchLastSection(false);

    controls.ListView2 = BuildList(client, "ListView2", QStringLiteral("Log Info"));
    controls.ListView3 = BuildList(client, "ListView3", QStringLiteral("Setup"));
    controls.ListView4 = BuildList(client, "ListView4", QStringLiteral("Laps time"));
    // A font set on the widget itself overrides the 8-point one inherited from the central widget.
    controls.ListView3->setFont(SetupFont());
    for (QTreeView* pane : {controls.ListView2, controls.ListView3, controls.ListView4})
        pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void BuildSplitter(Form1Controls& controls, QWidget* client)
{
    controls.sposta = new QWidget(client);
    controls.sposta->setObjectName(QStringLiteral("sposta"));
    controls.picSplitter = new QWidget(client);
    controls.picSplitter->setObjectName(QStringLiteral("picSplitter"));
}

QAction* AddMenuCommand(QMainWindow& window, const char* objectName, const QString& caption)
{
    // The action sits directly on the bar with no drop-down menu, so one click triggers it. The
    // menu bar owns it.
    QAction* action = window.menuBar()->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

}  // namespace

LayoutGeometry DesignedGeometry()
{
    LayoutGeometry g;
    g.windowWidth = DesignedWindowWidth;
    g.windowHeight = DesignedWindowHeight;
    // The lists share a bottom edge: 1320 + 5895 = 7215 here, and 4080 + 3135 = 7215 for
    // listView3. On the right, listView4 and listView3 both end at 11055.
    g.listView1 = {120, 1320, 6615, 5895};
    g.listView2 = {6960, 1320, 2175, 2655};
    g.listView4 = {9240, 1320, 1815, 2655};
    g.listView3 = {6960, 4080, 4095, 3135};
    g.sposta = {6720, 1320, 150, 5865};
    g.picSplitter = {6840, 1320, 72, 5880};
    g.listView2Column = DesignedColumnWidth;
    g.listView3Column = DesignedColumnWidth;
    g.listView4Column = DesignedColumnWidth;
    return g;
}

Form1Controls BuildForm1Controls(QMainWindow& window)
{
    Form1Controls controls;
    // Alt and the underlined letter reach each command of the menu bar.
    controls.Settings = AddMenuCommand(window, "Settings", QStringLiteral("&Settings"));
    controls.About = AddMenuCommand(window, "About", QStringLiteral("&About"));

    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    // The window takes ownership of the client, and the client owns the controls, so the returned
    // pointers are valid only while these live.
    window.setCentralWidget(client);
    client->setFont(ControlFont(client->font()));
    // Creation order sets the default Tab order and the stacking of siblings. The splitter widgets
    // come last and so lie above ListView1, whose right edge at 6735 passes the left edge of
    // sposta at 6720.
    BuildFilters(controls, client);
    BuildButtons(controls, client);
    BuildLists(controls, client);
    BuildSplitter(controls, client);
    return controls;
}

}  // namespace lw
