// Opening logs in the Interpreter from the main window: the chosen logs stay visible, and while
// the Interpreter runs the window takes no input and cannot be closed.
#include "test_form1_fixture.h"

#include "logentry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& file)
{
    char value[16] = {};
    const ssize_t length = getxattr(file.c_str(), "user.DOSATTRIB", value, sizeof value - 1);
    return length > 0 && std::string(value, static_cast<size_t>(length)) == "0x2";
}

// A stand-in Interpreter: it notes the folder it runs in and waits until the test lets it end.
class InterpreterTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        WriteSample(logs, "a.ld", "12/03/2005");
        WriteSample(logs, "b.ld", "01/15/2006");
        WriteSample(logs, "c.ld", "06/30/2004");
        std::ofstream(program()) << "#!/bin/sh\npwd > \"$0.cwd\"\nwhile [ ! -e \"$0.go\" ]; do sleep 0.02; done\n";
        fs::permissions(program(), fs::perms::owner_all);
    }

    fs::path program() const { return interpreterFolder.path() / "MintWin.exe"; }
    fs::path released() const { return program().string() + ".go"; }

    std::unique_ptr<Form1> OpenLoadedWindow()
    {
        auto window = OpenWindow();
        window->folders.Motecname = QString::fromStdString(program().string());
        Load(*window);
        window->show();
        return window;
    }

    // Runs while the Interpreter is waited for, then lets it end.
    void WhileRunning(std::function<void()> check)
    {
        QTimer::singleShot(0, [this, check = std::move(check)] {
            check();
            std::ofstream(released()) << "";
        });
    }

    static void SetCheck(Form1& window, int row)
    {
        QAbstractItemModel* model = List(window)->model();
        model->setData(model->index(row, FileColumn), Qt::Checked, Qt::CheckStateRole);
    }

    TempFolder interpreterFolder;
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

TEST_F(InterpreterTest, WithoutInterpreterPathNothingStarts)
{
    auto window = OpenLoadedWindow();
    window->folders.Motecname.clear();
    SetCheck(*window, 0);
    Child<QPushButton>(*window, "motec")->click();
    EXPECT_FALSE(fs::exists(program().string() + ".cwd"));
}

}  // namespace
}  // namespace lw::test
