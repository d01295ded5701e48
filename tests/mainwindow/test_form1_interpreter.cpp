// Opening logs in the Interpreter from the main window: the chosen logs stay visible, and while
// the Interpreter runs the window takes no input and cannot be closed.
#include "test_form1_fixture.h"

#include "actedfilesystem.h"
#include "loglist/logentry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& file)
{
    char value[16] = {};
    const ssize_t length = getxattr(file.c_str(), "user.DOSATTRIB", value, sizeof value - 1);
    return length > 0 && std::string(value, static_cast<size_t>(length)) == "0x2";
}

// A stand-in Interpreter: it notes the folder it runs in and waits until the test lets it end, or
// gives up after some ten seconds, so that a test whose release never comes fails instead of
// hanging.
class InterpreterTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        WriteSample(logs, "a.ld", "12/03/2005");
        WriteSample(logs, "b.ld", "01/15/2006");
        WriteSample(logs, "c.ld", "06/30/2004");
        std::ofstream(program()) << "#!/bin/sh\npwd > \"$0.cwd\"\ni=0\n"
                                    "while [ ! -e \"$0.go\" ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done\n"
                                    ": > \"$0.ended\"\n";
        fs::permissions(program(), fs::perms::owner_all);
        QObject::connect(&watcher_, &QTimer::timeout, [this] { releaseOnceStarted(); });
    }

    fs::path program() const { return interpreterFolder.path() / "MintWin.exe"; }
    fs::path released() const { return program().string() + ".go"; }
    bool Started() const { return fs::exists(program().string() + ".cwd"); }

    // Which of a.ld, b.ld and c.ld are hidden.
    std::vector<bool> HiddenLogs() const
    {
        std::vector<bool> hidden;
        for (const char* name : {"a.ld", "b.ld", "c.ld"})
            hidden.push_back(IsHidden(logs.path() / name));
        return hidden;
    }

    std::unique_ptr<Form1> OpenLoadedWindow()
    {
        auto window = OpenWindow();
        window->folders.Motecname = QString::fromStdString(program().string());
        Load(*window);
        window->show();
        return window;
    }

    // Runs check once the stand-in has started, while the window waits for it, then lets it end.
    // The fixture owns the timer, so that a check that never ran dies with its test.
    void WhileRunning(std::function<void()> check)
    {
        whileRunning_ = std::move(check);
        watcher_.start(5);
    }

    static void SetCheck(Form1& window, int row)
    {
        QAbstractItemModel* model = List(window)->model();
        model->setData(model->index(row, FileColumn), Qt::Checked, Qt::CheckStateRole);
    }

    TempFolder interpreterFolder;

private:
    void releaseOnceStarted()
    {
        if (!Started())
            return;
        watcher_.stop();
        whileRunning_();
        std::ofstream(released()) << "";
    }

    std::function<void()> whileRunning_;
    QTimer watcher_;
};

TEST_F(InterpreterTest, CheckedLogsStayVisibleWhileTheInterpreterRuns)
{
    auto window = OpenLoadedWindow();
    SetCheck(*window, 0);  // b.ld, the newest
    SetCheck(*window, 2);  // c.ld
    bool ran = false;
    std::vector<bool> hidden;
    WhileRunning([&] {
        ran = true;
        for (const char* name : {"a.ld", "b.ld", "c.ld"})
            hidden.push_back(IsHidden(logs.path() / name));
    });

    Child<QPushButton>(*window, "motec")->click();

    ASSERT_TRUE(ran);
    EXPECT_EQ(hidden, std::vector<bool>({true, false, false}));
    for (const char* name : {"a.ld", "b.ld", "c.ld"})
        EXPECT_FALSE(IsHidden(logs.path() / name)) << name;
    std::ifstream cwd(program().string() + ".cwd");
    std::string folder;
    std::getline(cwd, folder);
    EXPECT_EQ(fs::path(folder), interpreterFolder.path());
}

// The window greys while the Interpreter runs; the status bar says why, and stops once it closed.
TEST_F(InterpreterTest, TheStatusBarSaysTheOtherLogsAreHiddenWhileTheInterpreterRuns)
{
    auto window = OpenLoadedWindow();
    SetCheck(*window, 0);
    auto* notice = Child<QLabel>(*window, "noticeLabel");
    QString whileRunning;
    WhileRunning([&] { whileRunning = notice->text(); });

    Child<QPushButton>(*window, "motec")->click();

    EXPECT_EQ(whileRunning, "The other logs of the folder are hidden until the MoTeC Interpreter closes");
    EXPECT_EQ(notice->text(), "");
}

TEST_F(InterpreterTest, DoubleClickOpensTheHighlightedLogAlone)
{
    auto window = OpenLoadedWindow();
    QTreeView* list = List(*window);
    const QRect row = list->visualRect(list->model()->index(1, FileColumn));  // a.ld
    std::vector<bool> hidden;
    WhileRunning([&] {
        for (const char* name : {"a.ld", "b.ld", "c.ld"})
            hidden.push_back(IsHidden(logs.path() / name));
    });

    // A user's double click: a press and release, then the second press arrives as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());

    EXPECT_EQ(hidden, std::vector<bool>({false, true, true}));
}

TEST_F(InterpreterTest, DoubleClickBelowTheRowsOpensTheHighlightedLog)
{
    auto window = OpenLoadedWindow();
    QTreeView* list = List(*window);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, NameColumn)).center());
    std::vector<bool> hidden;
    WhileRunning([&] {
        for (const char* name : {"a.ld", "b.ld", "c.ld"})
            hidden.push_back(IsHidden(logs.path() / name));
    });

    const QPoint belowTheRows(list->viewport()->width() / 2, list->viewport()->height() - 5);
    ASSERT_FALSE(list->indexAt(belowTheRows).isValid());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, belowTheRows);

    EXPECT_EQ(hidden, std::vector<bool>({true, true, false}));
}

TEST_F(InterpreterTest, WindowTakesNoInputAndStaysOpenWhileWaiting)
{
    auto window = OpenLoadedWindow();
    SetCheck(*window, 0);
    auto* uncheckall = Child<QPushButton>(*window, "uncheckall");
    bool closed = true;
    WhileRunning([&] {
        QTest::mouseClick(uncheckall, Qt::LeftButton);
        uncheckall->setFocus();
        QTest::keyClick(uncheckall, Qt::Key_Space);
        // An assistive tool presses the button through its accessible interface.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(uncheckall);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);
        closed = window->close();
    });

    Child<QPushButton>(*window, "motec")->click();

    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(List(*window)->model()->index(0, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    // Afterwards the same click works again.
    QTest::mouseClick(uncheckall, Qt::LeftButton);
    EXPECT_FALSE(List(*window)->model()->index(0, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked);
}

// A log folder named in the options dialog since the last Load/Refresh is left alone: the logs
// hidden are those of the folder the checked rows came from.
TEST_F(InterpreterTest, HidesTheLogsOfTheFolderTheListCameFrom)
{
    auto window = OpenLoadedWindow();
    TempFolder other;
    WriteSample(other, "a.ld", "12/03/2005");
    window->folders.filename = QString::fromStdString(other.withSeparator().string());
    SetCheck(*window, 0);  // b.ld
    std::vector<bool> hidden;
    WhileRunning([&] {
        for (const fs::path& file : {logs.path() / "a.ld", logs.path() / "b.ld", other.path() / "a.ld"})
            hidden.push_back(IsHidden(file));
    });

    Child<QPushButton>(*window, "motec")->click();

    EXPECT_EQ(hidden, std::vector<bool>({true, false, false}));
}

// Logs hidden or read-only before stay so: the button touched no log.
TEST_F(InterpreterTest, WithoutInterpreterPathNoLogIsTouched)
{
    auto window = OpenLoadedWindow();
    window->folders.Motecname.clear();
    ASSERT_EQ(setxattr((logs.path() / "c.ld").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
    fs::permissions(logs.path() / "a.ld", fs::perms::owner_read);
    SetCheck(*window, 0);

    Child<QPushButton>(*window, "motec")->click();

    EXPECT_EQ(HiddenLogs(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(fs::status(logs.path() / "a.ld").permissions(), fs::perms::owner_read);
}

// With nothing checked the Interpreter starts on its own: no log is hidden and the window does
// not wait for it to end.
TEST_F(InterpreterTest, WithNothingCheckedItStartsWithoutHidingOrWaiting)
{
    // Without a display no window is looked for, so the click returns as soon as it has started.
    unsetenv("DISPLAY");
    auto window = OpenLoadedWindow();
    bool releasedByTheTest = false;
    std::vector<bool> hidden;
    WhileRunning([&] {
        releasedByTheTest = true;
        hidden = HiddenLogs();
    });

    Child<QPushButton>(*window, "motec")->click();

    EXPECT_FALSE(releasedByTheTest) << "the window waited for the Interpreter to end";
    ASSERT_TRUE(QTest::qWaitFor([&] { return releasedByTheTest; }, 10000));
    EXPECT_EQ(hidden, std::vector<bool>({false, false, false}));
    // Nobody waits for it, so it must end before its folder goes with the test.
    EXPECT_TRUE(QTest::qWaitFor([this] { return fs::exists(program().string() + ".ended"); }, 10000));
    std::ifstream cwd(program().string() + ".cwd");
    std::string folder;
    std::getline(cwd, folder);
    EXPECT_EQ(fs::path(folder), interpreterFolder.path());
}

// A double click on another row's check box toggles that box twice, as on any check box, and
// opens neither that row nor the highlighted one.
TEST_F(InterpreterTest, DoubleClickOnACheckBoxOpensNothing)
{
    auto window = OpenLoadedWindow();
    QTreeView* list = List(*window);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, NameColumn)).center());
    const QRect file = list->visualRect(list->model()->index(2, FileColumn));
    const QPoint box(file.left() + 8, file.center().y());
    WhileRunning([] {});

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, box);

    EXPECT_FALSE(Started());
    EXPECT_EQ(HiddenLogs(), std::vector<bool>({false, false, false}));
    EXPECT_NE(list->model()->index(2, FileColumn).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

// Each way of opening the Interpreter names the program and the reason, and touches no log.
TEST_F(InterpreterTest, AnInterpreterThatCannotStartIsNamedAndNoLogIsTouched)
{
    const struct {
        const char* what;
        std::function<void(Form1&)> open;
    } ways[] = {
        {"checked rows", [](Form1& window) {
             SetCheck(window, 0);
             Child<QPushButton>(window, "motec")->click();
         }},
        {"nothing checked", [](Form1& window) { Child<QPushButton>(window, "motec")->click(); }},
        {"double click", [](Form1& window) {
             QTreeView* list = List(window);
             const QPoint row = list->visualRect(list->model()->index(1, NameColumn)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        auto window = OpenLoadedWindow();
        ASSERT_EQ(setxattr((logs.path() / "c.ld").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
        window->folders.Motecname = QString::fromStdString(interpreterFolder.path().string());
        MessageBoxAnswerer answerer({QMessageBox::Ok});

        way.open(*window);

        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].text, "The MoTeC Interpreter could not be started:\n" + window->folders.Motecname +
                                               "\nIt is a folder or a device, not a program.");
        EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(HiddenLogs(), std::vector<bool>({false, false, true}));
    }
}

// On a file system that refuses the hidden mark the Interpreter would offer those logs: the user
// hears it once, and can answer the message, before the Interpreter starts.
TEST_F(InterpreterTest, LogsThatCannotBeHiddenAreToldOnceBeforeTheStart)
{
    auto calls = platform::posix::SystemFileCalls();
    calls.setAttribute = [system = calls.setAttribute](const char* file, int descriptor, const char* name,
                                                       const void* value, std::size_t size) {
        if (std::strstr(file, "c.ld")) {
            errno = ENOTSUP;
            return -1;
        }
        return system(file, descriptor, name, value, size);
    };
    const ScopedFileCalls noAttributes(calls);
    auto window = OpenLoadedWindow();
    SetCheck(*window, 0);  // b.ld
    bool startedAtTheMessage = true;
    QTimer messageWatch;
    QObject::connect(&messageWatch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            startedAtTheMessage = Started();
            messageWatch.stop();
        }
    });
    messageWatch.start(1);
    std::vector<bool> hidden;
    WhileRunning([&] { hidden = HiddenLogs(); });
    MessageBoxAnswerer answerer({QMessageBox::Ok}, true);

    Child<QPushButton>(*window, "motec")->click();

    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text,
              "One of the other logs could not be hidden. The MoTeC Interpreter will still offer it.");
    EXPECT_EQ(answerer.missedClicks(), 0) << "the message took no click";
    EXPECT_FALSE(startedAtTheMessage);
    EXPECT_EQ(hidden, std::vector<bool>({true, false, false}));
}

// Makes a folder the current directory while it lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const fs::path& folder) { fs::current_path(folder); }
    ~CurrentDirectory() { fs::current_path(saved_); }

private:
    const fs::path saved_ = fs::current_path();
};

// A log folder and an Interpreter stored as relative paths: the logs hidden are those the list
// shows, and not those of the same relative path in the Interpreter's folder.
TEST_F(InterpreterTest, RelativePathsFromTheSettingsActOnTheListedLogs)
{
    TempFolder work;
    fs::create_directory(work.path() / "logs");
    fs::create_directory(interpreterFolder.path() / "logs");
    for (const auto& [name, date] : {std::pair{"a.ld", "12/03/2005"}, {"b.ld", "01/15/2006"}, {"c.ld", "06/30/2004"}}) {
        sample::SampleLog log;
        log.date = date;
        sample::WriteLog(work.path() / "logs" / name, log);
        sample::WriteLog(interpreterFolder.path() / "logs" / name, log);
        fs::permissions(interpreterFolder.path() / "logs" / name, fs::perms::owner_read);
    }
    const CurrentDirectory inWork(work.path());
    WriteStore({{"FileName", "logs/"},
                {"MotecPath", QString::fromStdString("../" + interpreterFolder.path().filename().string() + "/MintWin.exe")}});
    Form1 window;
    Load(window);
    ASSERT_EQ(Column(window, FileColumn), QStringList({"b.ld", "a.ld", "c.ld"}));
    SetCheck(window, 0);
    std::vector<bool> listedHidden;
    std::vector<bool> othersHidden;
    WhileRunning([&] {
        for (const char* name : {"a.ld", "b.ld", "c.ld"}) {
            listedHidden.push_back(IsHidden(work.path() / "logs" / name));
            othersHidden.push_back(IsHidden(interpreterFolder.path() / "logs" / name));
        }
    });

    Child<QPushButton>(window, "motec")->click();

    EXPECT_TRUE(Started());
    EXPECT_EQ(listedHidden, std::vector<bool>({true, false, true}));
    EXPECT_EQ(othersHidden, std::vector<bool>({false, false, false}));
    for (const char* name : {"a.ld", "b.ld", "c.ld"})
        EXPECT_EQ(fs::status(interpreterFolder.path() / "logs" / name).permissions(), fs::perms::owner_read) << name;
}

// The Settings dialog's paths are taken as absolute ones as well.
TEST_F(InterpreterTest, RelativePathsFromTheDialogBecomeAbsolute)
{
    TempFolder work;
    const CurrentDirectory inWork(work.path());
    Form1 window;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != "frmOptions")
            return;
        typist.stop();
        Child<QLineEdit>(*dialog, "filename")->setText(QStringLiteral("logs/"));
        Child<QLineEdit>(*dialog, "MotecPath")->setText(QStringLiteral("MoTeC/MintWin.exe"));
        Child<QPushButton>(*dialog, "cmdOK")->click();
    });
    typist.start(5);
    // Should the dialog not close, this closes it, so that the test fails instead of hanging.
    QTimer::singleShot(10000, &typist, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });

    window.findChild<QAction*>(QStringLiteral("Settings"))->trigger();

    EXPECT_EQ(window.folders.filename.toStdString(), (work.path() / "logs/").string());
    EXPECT_EQ(window.folders.Motecname.toStdString(), (work.path() / "MoTeC/MintWin.exe").string());
}

}  // namespace
}  // namespace lw::test
