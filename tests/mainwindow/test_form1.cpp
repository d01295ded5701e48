// The main window's start-up and close: the designed window, the stored layout and the clamps.
#include "test_form1_fixture.h"

#include "common/twips.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

namespace lw::test {
namespace {

// Positions and sizes are in twips, 1440 to the inch, so the table holds whatever the screen's
// resolution; Pixels() converts them for the widget under test. At 96 dpi a pixel is 15 twips, so
// a width of 1935 becomes 129 pixels.
struct DesignedControl {
    const char* name;
    float left, top, width, height;
    const char* caption;      // text of a label or button, empty for others
    const char* toolTip;
    const char* accessibleName;
};

// The names are the object names by which Child() finds the widgets. The number in a name is no
// guide to its place: Combo1_6 (Session) stands at 6120 under Label1_7, and Combo1_7 (Weather) at
// 4080 under Label1_6. The texts are compared to the letter, so a change of wording in the window
// has to be made here too.
const DesignedControl DesignedControls[] = {
    {"Combo1_0", 0, 240, 1935, 315, "", "", "Name"},
    {"Combo1_1", 2040, 240, 1935, 315, "", "", "Venue"},
    {"Combo1_2", 4080, 240, 1935, 315, "", "", "Car"},
    {"Combo1_3", 6120, 240, 1935, 315, "", "", "Date"},
    {"Combo1_4", 0, 960, 1935, 315, "", "", "Setup"},
    {"Combo1_5", 2040, 960, 1935, 315, "", "", "Round"},
    {"Combo1_6", 6120, 960, 1935, 315, "", "", "Session"},
    {"Combo1_7", 4080, 960, 1935, 315, "", "", "Weather"},
    {"Label1_0", 120, 0, 1575, 255, "Name", "", ""},
    {"Label1_1", 2160, 0, 1575, 255, "Venue", "", ""},
    {"Label1_2", 4200, 0, 1575, 255, "Car", "", ""},
    {"Label1_3", 6240, 0, 1575, 255, "Date", "", ""},
    {"Label1_4", 120, 720, 1575, 255, "Setup", "", ""},
    {"Label1_5", 2160, 720, 1575, 255, "Round", "", ""},
    {"Label1_6", 4200, 720, 1575, 255, "Weather", "", ""},
    {"Label1_7", 6240, 720, 1575, 255, "Session", "", ""},
    {"delete", 8160, 0, 1455, 255, "Delete sel. lap", "Delete selected log files", "Delete sel. lap"},
    {"motec", 8160, 240, 1455, 255, "Motec sel. lap", "Open motec interpreter with selected log file",
     "Motec sel. lap"},
    {"SortLap", 8160, 480, 1455, 255, "Sort by lap time",
     "Sort laps by fastet lap time, is better to choose a venue first", "Sort by lap time"},
    {"CheckAll", 9600, 0, 1455, 255, "Select All", "Select alll log file", "Select All"},
    {"uncheckall", 9600, 240, 1455, 255, "Unselect All", "Unselect all log file", "Unselect All"},
    {"MarkEmpty", 9600, 480, 1455, 255, "Select empty log", "Automatically select log file without good lap time",
     "Select empty log"},
    {"loadfile", 8160, 840, 2895, 375, "Load/Refresh",
     "load or refresh log file list, use also for clear search filter", "Load/Refresh"},
    {"ListView1", 120, 1320, 6615, 5895, "", "Double click to open a lap in motec", "Logs"},
    {"ListView2", 6960, 1320, 2175, 2655, "", "", "Log Info"},
    {"ListView4", 9240, 1320, 1815, 2655, "", "", "Laps time"},
    {"ListView3", 6960, 4080, 4095, 3135, "", "", "Setup"},
    {"sposta", 6720, 1320, 150, 5865, "", "", ""},
    {"picSplitter", 6840, 1320, 72, 5880, "", "", ""},
};

// The four values are converted one by one, so the expected right edge is the converted left plus
// the converted width, not the converted right edge. The two can differ by a pixel where a value
// is no whole number of pixels.
QRect Pixels(const QWidget* widget, float left, float top, float width, float height)
{
    return {TwipsToPixels(left, widget), TwipsToPixels(top, widget), TwipsToPixels(width, widget),
            TwipsToPixels(height, widget)};
}

// A widget that is neither a label nor a button gives a null string. QString compares null equal
// to empty, so such rows hold "" in the table, and the current text of a combo box is not looked
// at.
QString Caption(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// The texts come from the model in the model's own column order, so a section that has been
// dragged elsewhere in the header would not change the result.
QStringList Headers(const QTreeView* view)
{
    QStringList headers;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        headers.append(view->model()->headerData(column, Qt::Horizontal).toString());
    return headers;
}

// Adds the two keys that make the window take the stored layout;
// OtherVersionRestoresTheFoldersButNoLayout shows that with Version 7 it is ignored. The map is
// taken by value and emplace leaves a key that is already there, so a caller can pass its own
// FirstRun or Version.
std::map<QString, QString> MatchingLayout(std::map<QString, QString> values)
{
    values.emplace(QStringLiteral("FirstRun"), QStringLiteral("1"));
    values.emplace(QStringLiteral("Version"), QStringLiteral("8"));
    return values;
}

// The 27 names written out and lw1c1 to lw1c9 make the 36 keys of a normal close. The log list has
// ten columns, but its last one has no key here. The list is sorted because it is compared with
// StoredKeys() as a whole, order included.
const QStringList AllKeys = [] {
    QStringList keys{"FirstRun", "Version", "MainLeft", "MainTop", "MainWidth", "MainHeight", "lw1w", "lw1h",
                     "lw2l", "lw2w", "lw2h", "lw3t", "lw3l", "lw3w", "lw3h", "picSplitter", "lw2c1", "lw3c1",
                     "lw4c1", "CopyLogFile", "CopyLogDir", "FileName", "MotecPath", "DeletePermanently",
                     "DateOrder", "FollowLogFolder", "MainMaximized"};
    for (int column = 1; column <= 9; ++column)
        keys.append(QStringLiteral("lw1c%1").arg(column));
    keys.sort();
    return keys;
}();

using StartupTest = Form1Test;

TEST_F(StartupTest, EmptyStoreGivesTheDesignedWindow)
{
    // With nothing stored, the window must look as designed. Of the frame just the size is
    // compared, not the position.
    Form1 window;
    EXPECT_EQ(window.windowTitle(), "Lapwarden");
    EXPECT_EQ(window.frameGeometry().size(),
              QSize(TwipsToPixels(11115, &window), TwipsToPixels(7305, &window)));
    for (const DesignedControl& control : DesignedControls) {
        SCOPED_TRACE(control.name);
        const QWidget* widget = Child(window, control.name);
        // Has to be fatal, since the lines after it dereference the widget. SCOPED_TRACE above
        // adds the control's name to each failure in this round of the loop.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(),
                  Pixels(widget, control.left, control.top, control.width, control.height));
        EXPECT_EQ(Caption(widget), QString::fromLatin1(control.caption));
        EXPECT_EQ(widget->toolTip(), QString::fromLatin1(control.toolTip));
        EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(control.accessibleName));
    }
    EXPECT_EQ(Child<QLabel>(window, "Label1_0")->alignment(), Qt::AlignCenter);
    // No log is listed yet, so nothing is checked that the command could act on.
    EXPECT_FALSE(Child(window, "delete")->isEnabled());
    EXPECT_EQ(window.folders.filename, "");
    EXPECT_EQ(window.folders.Motecname, "");
    EXPECT_EQ(window.folders.CopyLogFlag, 0);
}

// Settings and About are commands of their own; the Logs menu between them holds the row commands.
TEST_F(StartupTest, MenuBarHoldsSettingsLogsAndAbout)
{
    Form1 window;
    QStringList captions;
    QList<QKeySequence> keys;
    for (const QAction* action : window.menuBar()->actions()) {
        // The caption shown is the text without the marker of its underlined letter.
        const QString caption = QString(action->text()).remove(QLatin1Char('&'));
        captions.append(caption);
        // The letter is tested apart from the caption, because removing the marker above also
        // removes the trace of which letter it stood before. For "&Settings" mnemonic() gives
        // Alt+S.
        keys.append(QKeySequence::mnemonic(action->text()));
        const bool logs = caption == "Logs";
        // The comparison works both ways: Logs must have a menu, and the other two must have none,
        // so that they act at a click.
        EXPECT_EQ(action->menu() != nullptr, logs) << action->text().toStdString();
        if (logs) {
            EXPECT_EQ(action->menu()->objectName(), "logsMenu");
        }
    }
    EXPECT_EQ(captions, QStringList({"Settings", "Logs", "About"}));
    EXPECT_EQ(keys, QList<QKeySequence>({QKeySequence(Qt::ALT | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_L),
                                         QKeySequence(Qt::ALT | Qt::Key_A)}));
}

// A first start fits the screen: on the test screen that is larger than the designed window, about
// two thirds of it; a stored layout is kept as it was.
TEST_F(StartupTest, FirstStartFitsTheScreenAndAStoredLayoutStays)
{
    Form1 window;
    // The expected size is worked out from the screen the test runs on. With 1920 pixels
    // available, two thirds are 1280, which is more than the designed 741 pixels at 96 dpi, so the
    // larger one counts; on a small screen the designed size would win.
    const QRect available = window.screen()->availableGeometry();
    const QSize designed = window.frameGeometry().size();
    window.fitScreenAtFirstStart();
    const QRect frame = window.frameGeometry();
    // The frame goes through twips: a pixel either way.
    EXPECT_NEAR(frame.width(), std::max(designed.width(), available.width() * 2 / 3), 1);
    EXPECT_NEAR(frame.height(), std::max(designed.height(), available.height() * 2 / 3), 1);
    EXPECT_TRUE(available.contains(frame));

    // The second window starts from a stored layout, so the same call must leave its size alone.
    // It is compared with its own size before the call, which keeps the rounding from twips out of
    // the test.
    WriteStore(MatchingLayout({{"MainWidth", "12000"}, {"MainHeight", "9000"}}));
    Form1 stored;
    const QSize before = stored.frameGeometry().size();
    stored.fitScreenAtFirstStart();
    EXPECT_EQ(stored.frameGeometry().size(), before);
}

TEST_F(StartupTest, ListsHaveTheirColumnsOneInchWide)
{
    // An empty store gives each column 1440 twips. A stored layout that lacks a column's key gives
    // 1015 instead, as MissingLayoutKeysTakeTheirDefaults shows, so the two defaults must be kept
    // apart.
    Form1 window;
    const QStringList logColumns{"File", "Name", "Venue", "Car", "Date Time", "Setup", "Round", "Session",
                                 "Weather", "Best lap"};
    EXPECT_EQ(Headers(List(window)), logColumns);
    EXPECT_EQ(Headers(Child<QTreeView>(window, "ListView2")), QStringList{"Log Info"});
    EXPECT_EQ(Headers(Child<QTreeView>(window, "ListView3")), QStringList{"Setup"});
    EXPECT_EQ(Headers(Child<QTreeView>(window, "ListView4")), QStringList{"Laps time"});
    for (const char* name : {"ListView1", "ListView2", "ListView3", "ListView4"}) {
        const auto* view = Child<QTreeView>(window, name);
        for (int column = 0; column < view->model()->columnCount(); ++column)
            EXPECT_EQ(view->header()->sectionSize(column), TwipsToPixels(1440, view)) << name << " " << column;
        EXPECT_FALSE(view->rootIsDecorated()) << name;
        EXPECT_EQ(view->model()->rowCount(), 0) << name;
    }
    // The setup texts line their columns up with TABs: every character advances alike.
    const QFontMetrics setupFont(Child(window, "ListView3")->font());
    for (const QChar character : {u'i', u'W', u'.'})
        EXPECT_EQ(setupFont.horizontalAdvance(character), setupFont.horizontalAdvance(u'M')) << character.toLatin1();
}

TEST_F(StartupTest, StoredLayoutIsRestoredKeyByKey)
{
    // The values differ from the designed ones, so a key that was not read shows up as a failure.
    // The left and top of ListView1 and the top of ListView2 have no key and stay at 120, 1320 and
    // 1320.
    WriteStore(MatchingLayout({{"MainLeft", "1500"}, {"MainTop", "750"}, {"MainWidth", "12000"},
                               {"MainHeight", "9000"}, {"lw1w", "5985"}, {"lw1h", "6000"}, {"lw2l", "7200"},
                               {"lw2w", "3000"}, {"lw2h", "2400"}, {"lw3t", "4500"}, {"lw3l", "7215"},
                               {"lw3w", "4200"}, {"lw3h", "2700"}, {"picSplitter", "6150"}, {"lw1c1", "3000"},
                               {"lw1c5", "2250"}, {"lw1c9", "600"}, {"lw2c1", "1800"}, {"lw3c1", "3900"},
                               {"lw4c1", "900"}}));
    Form1 window;
    EXPECT_EQ(window.frameGeometry(), Pixels(&window, 1500, 750, 12000, 9000));
    EXPECT_EQ(Child(window, "ListView1")->geometry(), Pixels(&window, 120, 1320, 5985, 6000));
    EXPECT_EQ(Child(window, "ListView2")->geometry(), Pixels(&window, 7200, 1320, 3000, 2400));
    EXPECT_EQ(Child(window, "ListView3")->geometry(), Pixels(&window, 7215, 4500, 4200, 2700));
    // The stored position is compared through picSplitter here; the tests that show the window
    // look at sposta instead.
    EXPECT_EQ(Child(window, "picSplitter")->x(), TwipsToPixels(6150, &window));

    const QHeaderView* header = List(window)->header();
    // The keys count columns from 1 and the header from 0, so lw1c1 is section 0 and lw1c5 is
    // section 4. Section 1 stands for a missing key and takes 1015, and section 9, which has no
    // key, keeps its designed 1440.
    const std::map<int, float> columns{{0, 3000}, {1, 1015}, {4, 2250}, {8, 600}, {9, 1440}};
    for (const auto& [column, twips] : columns)
        EXPECT_EQ(header->sectionSize(column), TwipsToPixels(twips, &window)) << column;
    EXPECT_EQ(Child<QTreeView>(window, "ListView2")->header()->sectionSize(0), TwipsToPixels(1800, &window));
    EXPECT_EQ(Child<QTreeView>(window, "ListView3")->header()->sectionSize(0), TwipsToPixels(3900, &window));
    EXPECT_EQ(Child<QTreeView>(window, "ListView4")->header()->sectionSize(0), TwipsToPixels(900, &window));
}

TEST_F(StartupTest, MissingLayoutKeysTakeTheirDefaults)
{
    // Just four keys of the layout are given. Each missing one must fall back by itself without
    // spoiling those that are there: the list takes its height of 5000 from the store and its
    // width of 6615 from the default.
    WriteStore(MatchingLayout({{"MainLeft", "300"}, {"MainTop", "450"}, {"MainHeight", "9000"}, {"lw1h", "5000"}}));
    Form1 window;
    // The default width of 6500 grows to the window's minimum at once.
    EXPECT_EQ(window.frameGeometry(), Pixels(&window, 300, 450, 11010, 9000));
    EXPECT_EQ(Child(window, "ListView1")->geometry(), Pixels(&window, 120, 1320, 6615, 5000));
    EXPECT_EQ(List(window)->header()->sectionSize(2), TwipsToPixels(1015, &window));
}

// A window stored smaller than its minimum opens at the minimum with the splitter where it was
// stored, not scaled by the growth, so that the panes stay inside the window.
TEST_F(StartupTest, WindowStoredBelowTheMinimumKeepsItsPanesInside)
{
    WriteStore(MatchingLayout({{"MainLeft", "150"}, {"MainTop", "150"}, {"MainWidth", "6000"}, {"MainHeight", "6000"}}));
    Form1 window;
    window.show();
    // The width is read after show(), when the window has its frame and the client area its real
    // width.
    const int client = window.centralWidget()->width();
    // No picSplitter is stored, so its default of 6840 counts. Scaled by the growth from 6000 to
    // 11010 it would come to about 12551, beyond the window's right edge, and the panes to its
    // right would have no room.
    EXPECT_EQ(Child(window, "sposta")->x(), TwipsToPixels(6840, &window));
    for (const char* pane : {"ListView2", "ListView3", "ListView4"}) {
        const QRect geometry = Child(window, pane)->geometry();
        EXPECT_GT(geometry.width(), 0) << pane;
        // QRect::right() is left plus width minus one, so a pane that ends exactly at the edge of
        // the client area passes.
        EXPECT_LE(geometry.right(), client) << pane;
    }
}

// The splitter's height is not stored: it follows the stored window height, as it followed the
// height when the window was last closed.
TEST_F(StartupTest, SplitterFollowsTheStoredHeight)
{
    // The log list is stored at 13040 twips, about 869 pixels at 96 dpi, while the splitter is
    // designed at 5865, or 391 pixels. Nine tenths of the list are 782 pixels, so a splitter that
    // kept its designed height would fail clearly.
    WriteStore(MatchingLayout({{"MainWidth", "16050"}, {"MainHeight", "15060"}, {"lw1h", "13040"}}));
    Form1 window;
    window.show();
    const int logList = Child(window, "ListView1")->height();
    EXPECT_GT(Child(window, "sposta")->height(), logList * 9 / 10);
    EXPECT_GT(Child(window, "picSplitter")->height(), logList * 9 / 10);
}

TEST_F(StartupTest, OtherVersionRestoresTheFoldersButNoLayout)
{
    // Version 7 is the one thing that rules the layout out here, since FirstRun is set. MainWidth
    // and lw1c1 must then have no effect, while the folder keys are read all the same, the flag -1
    // as it stands and not turned into 1.
    WriteStore({{"FirstRun", "1"}, {"Version", "7"}, {"MainLeft", "1500"}, {"MainWidth", "12000"},
                {"lw1c1", "3000"}, {"FileName", "/logs/"}, {"MotecPath", "/motec/MintWin.exe"},
                {"CopyLogFile", "-1"}, {"CopyLogDir", "/copies/"}});
    Form1 window;
    EXPECT_EQ(window.frameGeometry().size(), QSize(TwipsToPixels(11115, &window), TwipsToPixels(7305, &window)));
    EXPECT_EQ(List(window)->header()->sectionSize(0), TwipsToPixels(1440, &window));
    EXPECT_EQ(window.folders.filename, "/logs/");
    EXPECT_EQ(window.folders.Motecname, "/motec/MintWin.exe");
    EXPECT_EQ(window.folders.CopyLogFlag, -1);
    EXPECT_EQ(window.folders.CopyDirName, "/copies/");
}

TEST_F(StartupTest, KeysStoredInLowerCaseAreFound)
{
    // The third argument is in lower case as well. The width proves more than its own key: unless
    // firstrun and version are found too, the layout is ignored and the window keeps its designed
    // 11115.
    WriteStore({{"firstrun", "1"}, {"version", "8"}, {"mainwidth", "12000"}, {"copylogdir", "/copies/"},
                {"filename", "/logs/"}},
               QStringLiteral("settings"));
    Form1 window;
    EXPECT_EQ(window.frameGeometry().width(), TwipsToPixels(12000, &window));
    EXPECT_EQ(window.folders.CopyDirName, "/copies/");
    EXPECT_EQ(window.folders.filename, "/logs/");
}

// The first four numbers are what the store holds, the next four the frame the window must open
// with, both in twips and in the order left, top, width, height.
struct ClampCase {
    const char* label;
    float left, top, width, height;
    float expectedLeft, expectedTop, expectedWidth, expectedHeight;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the bytes of the struct instead of the label.
void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.label; }

class ClampTest : public Form1Test, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, StoredWindowIsClamped)
{
    const ClampCase& c = GetParam();
    // QString::number() writes a float with six significant digits. That is exact for the values
    // used here, but a case with a longer number would be stored rounded or with an exponent.
    WriteStore(MatchingLayout({{"MainLeft", QString::number(c.left)}, {"MainTop", QString::number(c.top)},
                               {"MainWidth", QString::number(c.width)}, {"MainHeight", QString::number(c.height)}}));
    Form1 window;
    EXPECT_EQ(window.frameGeometry(), Pixels(&window, c.expectedLeft, c.expectedTop, c.expectedWidth, c.expectedHeight));
}

// A negative position moves to 0 without touching the size, one coordinate at a time. The pair
// around 6000 must give the same minimum of 11010 by 8010. The label becomes part of the test's
// name, so it may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Form1, ClampTest,
                         // A stored size below the window's minimum grows to it as soon as it is applied.
                         ::testing::Values(ClampCase{"negative_position", -60, -120, 12000, 9000, 0, 0, 12000, 9000},
                                           ClampCase{"just_below_6000", 150, 150, 5999, 5985, 150, 150, 11010, 8010},
                                           ClampCase{"exactly_6000", 150, 150, 6000, 6000, 150, 150, 11010, 8010},
                                           ClampCase{"maximized_edges", -120, -120, 19440, 12000, 0, 0, 19440, 12000}),
                         [](const auto& info) { return std::string(info.param.label); });

using CloseTest = Form1Test;

TEST_F(CloseTest, NormalCloseWritesAll36Keys)
{
    {
        // The window lives in a block of its own, so it is closed and destroyed before the store
        // is read. FileName is later expected to be the logs folder with its separator, the folder
        // OpenWindow() starts with.
        auto window = OpenWindow();
        window->folders.Motecname = QStringLiteral("/motec/MintWin.exe");
        window->show();
        EXPECT_TRUE(window->close());
    }
    // Compares the full list, so a key that the close adds or drops fails here, and AllKeys must
    // then be changed with it.
    EXPECT_EQ(StoredKeys(), AllKeys);
    EXPECT_EQ(StoredValue("FirstRun"), "1");
    EXPECT_EQ(StoredValue("Version"), "8");
    EXPECT_EQ(StoredValue("MotecPath"), "/motec/MintWin.exe");
    EXPECT_EQ(StoredValue("FileName"), QString::fromStdString(logs.withSeparator().string()));
    EXPECT_EQ(StoredValue("CopyLogFile"), "0");
    EXPECT_EQ(StoredValue("DeletePermanently"), "0");
    EXPECT_EQ(StoredValue("DateOrder"), "0");
    EXPECT_EQ(StoredValue("FollowLogFolder"), "1");
    EXPECT_EQ(StoredValue("MainMaximized"), "0");
}

TEST_F(CloseTest, ClosedLayoutIsRestoredAtTheNextStart)
{
    QRect frame;
    int fileColumn = 0;
    QRect logList;
    {
        Form1 window;
        window.show();
        // setGeometry() places the client area, not the frame, so the expected frame is asked of
        // the window afterwards. The list is measured after this too, since the panes follow the
        // new size.
        window.setGeometry(QRect(45, 60, 900, 640));
        // An odd width shows that pixels survive the way through twips and back: at 96 dpi 173
        // pixels are stored as 2595 twips and read as 173 again.
        List(window)->header()->resizeSection(0, 173);
        frame = window.frameGeometry();
        logList = Child(window, "ListView1")->geometry();
        fileColumn = List(window)->header()->sectionSize(0);
        window.close();
    }
    // The second window is not shown, so its geometry must be complete when the constructor
    // returns.
    Form1 restored;
    EXPECT_EQ(restored.frameGeometry(), frame);
    EXPECT_EQ(Child(restored, "ListView1")->geometry(), logList);
    EXPECT_EQ(List(restored)->header()->sectionSize(0), fileColumn);
}

// A damaged value of any layout key never hides a list, a pane or a column, nor puts the window
// beyond its screen; and what the close stores back opens the same way.
TEST_F(CloseTest, HostileLayoutValuesAreClampedToWhatTheWindowCanShow)
{
    const QStringList keys{"MainLeft", "MainTop", "MainWidth", "MainHeight", "lw1w",  "lw1h",  "lw2l",
                           "lw2w",     "lw2h",   "lw3t",      "lw3l",       "lw3w",  "lw3h",  "picSplitter",
                           "lw1c1",    "lw1c9",  "lw2c1",     "lw3c1",      "lw4c1"};
    // Besides numbers that are merely too small or too large, the list holds ones that do not fit
    // an int and ones that are no finite number. A comparison with nan is false either way, so a
    // clamp made of plain comparisons can let it through.
    const QStringList values{"-99999", "0", "99999999", "1e30", "-1e30", "nan", "inf", "-inf"};
    for (const QString& key : keys) {
        for (const QString& value : values) {
            SCOPED_TRACE((key + "=" + value).toStdString());
            // The close in the round before has written the whole layout. The store is emptied so
            // that each round starts with one damaged key and the rest missing.
            ClearStore();
            WriteStore(MatchingLayout({{key, value}}));
            // The first start reads the damaged value, the second what the first one's close has
            // written. Both are held to the same limits, so a clamp that stored a bad value back
            // would be caught. With 19 keys and 8 values this opens 304 windows.
            for (int start = 0; start < 2; ++start) {
                SCOPED_TRACE(start == 0 ? "as stored" : "as the close stored it back");
                Form1 window;
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                const QRect client = window.centralWidget()->rect();
                for (const char* name : {"ListView1", "ListView2", "ListView3", "ListView4"}) {
                    // Cutting the list to the client area measures what can be seen of it. A list
                    // that lies wholly outside gives an empty rectangle and fails, however large
                    // it is itself.
                    const QRect shown = Child(window, name)->geometry().intersected(client);
                    EXPECT_GE(shown.width(), 20) << name;
                    EXPECT_GE(shown.height(), 20) << name;
                }
                // The centre of the splitter has to be inside, so that the user can still take
                // hold of it and drag the panes back.
                EXPECT_TRUE(client.contains(Child(window, "sposta")->geometry().center()));
                const QHeaderView* header = List(window)->header();
                for (int column = 0; column < header->count(); ++column)
                    EXPECT_GE(header->sectionSize(column), 10) << column;
                for (const char* pane : {"ListView2", "ListView3", "ListView4"})
                    EXPECT_GE(Child<QTreeView>(window, pane)->header()->sectionSize(0), 10) << pane;
                // The virtual geometry spans the screens together, so a window on a second screen
                // counts as visible. At least 100 by 100 pixels of the frame must lie on it.
                const QRect desktop = window.screen()->availableVirtualGeometry();
                EXPECT_GE(window.frameGeometry().intersected(desktop).width(), 100) << "the window is off the desktop";
                EXPECT_GE(window.frameGeometry().intersected(desktop).height(), 100) << "the window is off the desktop";
                // An upper limit is needed as well: a window far larger than the desktop would
                // still pass the overlap test above.
                EXPECT_LE(window.frameGeometry().width(), desktop.width() * 10);
                EXPECT_LE(window.frameGeometry().height(), desktop.height() * 10);
                window.close();
            }
        }
    }
}

// The frame that the window system adds once the window is shown (the offscreen one adds one
// too) takes its room from the client area, so that a restart stores what it restored.
TEST_F(CloseTest, ShownWindowKeepsTheRestoredGeometryInsideItsFrame)
{
    // At 96 dpi these are whole pixels, 100, 50, 800, 600 and 410, so they come back from the
    // store without rounding and can be compared as equal at the end.
    const std::map<QString, float> window{
        {"MainLeft", 1500}, {"MainTop", 750}, {"MainWidth", 12000}, {"MainHeight", 9000}, {"picSplitter", 6150}};
    std::map<QString, QString> stored;
    for (const auto& [key, twips] : window)
        stored.emplace(key, QString::number(twips));
    WriteStore(MatchingLayout(stored));
    {
        Form1 shown;
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        // A condition of the test rather than its result: if the window system added no frame, the
        // frame and the client area would be the same and the rest would prove nothing.
        ASSERT_NE(shown.frameGeometry().size(), shown.size()) << "the window got no frame to fit into";
        EXPECT_EQ(shown.frameGeometry(), Pixels(&shown, 1500, 750, 12000, 9000));
        shown.close();
    }
    // The store must hold what it held before the start. If the frame were added to the size
    // instead of taken from it, the window would grow a little with each restart.
    for (const auto& [key, twips] : window)
        EXPECT_FLOAT_EQ(StoredValue(key).toFloat(), twips) << key.toStdString();
}

// The normal frame of the maximised tests: smaller than the test screen, larger than the minimum.
const std::map<QString, float> NormalFrame{
    {"MainLeft", 150}, {"MainTop", 150}, {"MainWidth", 11250}, {"MainHeight", 8250}, {"picSplitter", 6150}};

// Adds FirstRun and Version to the normal frame, so that the window accepts it. MainMaximized is
// left out; a test that wants it adds it to the map returned.
std::map<QString, QString> StoredNormalFrame()
{
    std::map<QString, QString> stored;
    for (const auto& [key, twips] : NormalFrame)
        stored.emplace(key, QString::number(twips));
    return MatchingLayout(stored);
}

// What the window shows in its normal frame, to compare after a restart and a restore. The
// boundary between Log Info and Setup is left out: each pass moves it, whatever the size.
struct NormalLayout {
    QRect frame;
    // Taken from sposta, which follows the width of the window.
    int splitter = 0;
    QRect logList;
    // The left edge of ListView2, the first pane right of the splitter.
    int paneLeft = 0;

    static NormalLayout Of(const Form1& window)
    {
        // The values fill the members in the order of their declaration, so a new member has to be
        // added in the same place in both.
        return {window.frameGeometry(), Child(window, "sposta")->x(), Child(window, "ListView1")->geometry(),
                Child(window, "ListView2")->x()};
    }
};

// Each value through twips and the pass's scaling there and back: a pixel either way.
void ExpectNear(const QRect& shown, const QRect& expected, const char* what)
{
    EXPECT_NEAR(shown.x(), expected.x(), 1) << what;
    EXPECT_NEAR(shown.y(), expected.y(), 1) << what;
    EXPECT_NEAR(shown.width(), expected.width(), 1) << what;
    EXPECT_NEAR(shown.height(), expected.height(), 1) << what;
}

void ExpectNormalLayout(const Form1& window, const NormalLayout& expected)
{
    // Uses checks that are not fatal, so one call reports each part of the layout that is off, not
    // just the first.
    const NormalLayout shown = NormalLayout::Of(window);
    ExpectNear(shown.frame, expected.frame, "frame");
    EXPECT_NEAR(shown.splitter, expected.splitter, 1);
    ExpectNear(shown.logList, expected.logList, "ListView1");
    EXPECT_NEAR(shown.paneLeft, expected.paneLeft, 1);
}

// A window closed maximised opens maximised; restored, it has the frame, the splitter and the
// lists it had before it was maximised, and the store keeps that normal frame, not the maximised one.
TEST_F(CloseTest, MaximizedCloseOpensMaximizedAndRestoresTheNormalFrame)
{
    WriteStore(StoredNormalFrame());
    NormalLayout normal;
    QRect maximized;
    {
        Form1 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Measured once the window is exposed, when its frame has been added, and before it is
        // maximised; both the restart and the store are compared with this state.
        normal = NormalLayout::Of(window);
        window.showMaximized();
        // The window system answers with the new size a moment later.
        QTRY_VERIFY2(window.frameGeometry().width() > normal.frame.width() &&
                         window.frameGeometry().height() > normal.frame.height(),
                     "the window did not grow to the screen");
        ASSERT_TRUE(window.isMaximized());
        // Taken after the wait above, because showMaximized() can return before the window has its
        // new size.
        maximized = window.frameGeometry();
        EXPECT_GT(Child(window, "sposta")->x(), normal.splitter) << "the splitter follows the width";
        window.close();
    }
    EXPECT_EQ(StoredValue("MainMaximized"), "1");
    // The store must hold the normal frame although the window was closed maximised. Fifteen twips
    // are one pixel at 96 dpi, the rounding that a value may pick up on the way.
    for (const auto& [key, twips] : NormalFrame)
        EXPECT_NEAR(StoredValue(key).toFloat(), twips, 15) << key.toStdString();

    Form1 restarted;
    restarted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&restarted));
    EXPECT_TRUE(restarted.isMaximized());
    QTRY_COMPARE(restarted.frameGeometry(), maximized);
    restarted.showNormal();
    // The normal size arrives later, like the maximised one, so the layout is compared once the
    // window has become narrower. Without the wait the maximised layout could be measured.
    QTRY_VERIFY(restarted.frameGeometry().width() < maximized.width());
    EXPECT_FALSE(restarted.isMaximized());
    ExpectNormalLayout(restarted, normal);
    // A second close, now from the normal frame, must clear the flag and leave the frame within
    // the same pixel, so repeated restarts do not move the window.
    restarted.close();
    EXPECT_EQ(StoredValue("MainMaximized"), "0");
    for (const auto& [key, twips] : NormalFrame)
        EXPECT_NEAR(StoredValue(key).toFloat(), twips, 15) << key.toStdString();
}

// Minimised from maximised, the close keeps the stored layout: the next start is maximised again.
TEST_F(CloseTest, MinimizedCloseOfAMaximizedWindowKeepsItMaximized)
{
    // StoredNormalFrame() has no MainMaximized, so emplace really adds it; were the key there
    // already, emplace would leave its old value.
    std::map<QString, QString> stored = StoredNormalFrame();
    stored.emplace("MainMaximized", "1");
    WriteStore(stored);
    {
        Form1 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.isMaximized());
        // Qt keeps the maximised state beside the minimised one, so the window is both when it is
        // closed.
        window.showMinimized();
        ASSERT_TRUE(window.isMinimized());
        window.close();
    }
    EXPECT_EQ(StoredValue("MainMaximized"), "1");
    // Compared as text: the close must not have rewritten the width, not even with an equal number
    // in another form.
    EXPECT_EQ(StoredValue("MainWidth"), "11250");
    Form1 restarted;
    restarted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&restarted));
    EXPECT_TRUE(restarted.isMaximized());
}

TEST_F(CloseTest, MinimizedCloseWritesOnlyTheFolderKeys)
{
    WriteStore(MatchingLayout({{"MainWidth", "12000"}}));
    {
        auto window = OpenWindow();
        window->show();
        window->showMinimized();
        ASSERT_TRUE(window->isMinimized());
        window->close();
    }
    // The layout keys of a normal close are missing. MainWidth is in the list because the test
    // stored it beforehand, and its old value shows that the close left it alone; FirstRun and
    // Version were stored beforehand as well.
    EXPECT_EQ(StoredKeys(), QStringList({"CopyLogDir", "CopyLogFile", "DateOrder", "DeletePermanently", "FileName",
                                         "FirstRun", "FollowLogFolder", "MainWidth", "MotecPath", "Version"}));
    EXPECT_EQ(StoredValue("MainWidth"), "12000");
    EXPECT_EQ(StoredValue("FileName"), QString::fromStdString(logs.withSeparator().string()));
}

}  // namespace
}  // namespace lw::test
