// Nothing lost: a delete goes to the trash unless "Delete permanently" is set, a log the trash
// refuses stays with its row and mark, and logs hidden by a launch that was killed come back at
// the next start.
#include "test_form1_fixture.h"

#include "mainwindow/journalfile.h"
#include "loglist/logentry.h"
#include "safekeeping/logtrash.h"

#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data folder of the test's own, where Qt keeps the trash ($XDG_DATA_HOME/Trash) and the
// program its journal. It lies beside the logs, in the temporary folder, and $HOME (see
// qt_test_main.cpp) lies there too: Qt takes the home trash for a file on the device of $HOME,
// and a trash in the top folder of the file's own device otherwise.
class SafekeepingTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        previousData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path().string()));
        WriteSample(logs, "a.ld", "12/03/2005", "Spa");
        WriteSample(logs, "b.ld", "01/15/2006", "Monza");
        WriteSample(logs, "c.ld", "06/30/2004", "Imola");
    }

    void TearDown() override { qputenv("XDG_DATA_HOME", previousData_); }

    fs::path trash() const { return data.path() / "Trash"; }

    // What the trash holds: for each trashed file, the original path its info file names, and
    // the contents of the file kept under the info file's name.
    std::map<fs::path, std::string> TrashedFiles() const
    {
        std::map<fs::path, std::string> trashed;
        std::error_code error;
        for (const auto& info : fs::directory_iterator(trash() / "info", error)) {
            if (info.path().extension() != ".trashinfo")
                continue;
            std::ifstream in(info.path());
            for (std::string line; std::getline(in, line);) {
                if (!line.starts_with("Path="))
                    continue;
                const QString original = QUrl::fromPercentEncoding(QByteArray::fromStdString(line.substr(5)));
                trashed[fs::path(original.toStdString())] = Contents(trash() / "files" / info.path().stem());
            }
        }
        return trashed;
    }

    static void Check(Form1& window, const QString& name)
    {
        QAbstractItemModel* model = List(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, FileColumn).data().toString() == name)
                model->setData(model->index(row, FileColumn), Qt::Checked, Qt::CheckStateRole);
        }
    }

    static bool IsChecked(const Form1& window, const QString& name)
    {
        const QAbstractItemModel* model = List(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex file = model->index(row, FileColumn);
            if (file.data().toString() == name)
                return file.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return false;
    }

    static std::vector<MessageBoxAnswerer::Seen> Delete(Form1& window)
    {
        MessageBoxAnswerer answerer({QMessageBox::Yes, QMessageBox::Ok});
        Child<QPushButton>(window, "delete")->click();
        return answerer.seen();
    }

    TempFolder data;

private:
    QByteArray previousData_;
};

TEST_F(SafekeepingTest, DeleteMovesTheCheckedLogsIntoTheTrashWithTheirOriginalPaths)
{
    const std::string a = Contents(logs.path() / "a.ld");
    const std::string c = Contents(logs.path() / "c.ld");
    auto window = OpenWindow();
    Load(*window);
    Check(*window, "a.ld");
    Check(*window, "c.ld");

    const auto boxes = Delete(*window);

    ASSERT_EQ(boxes.size(), 1u) << "only the confirmation";
    EXPECT_EQ(boxes[0].text, "Selected logs will be deleted, are You sure?");
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"b.ld"}));
    EXPECT_FALSE(fs::exists(logs.path() / "a.ld"));
    EXPECT_FALSE(fs::exists(logs.path() / "c.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "b.ld"));
    const std::map<fs::path, std::string> expected{{logs.path() / "a.ld", a}, {logs.path() / "c.ld", c}};
    EXPECT_EQ(TrashedFiles(), expected);
}

// A log's sidecar is never listed by itself and goes to the trash with its log, under its own
// original path, so that the file manager restores both.
TEST_F(SafekeepingTest, ASidecarGoesToTheTrashWithItsLog)
{
    std::ofstream(logs.path() / "a.ldx") << "beacons of a";
    std::ofstream(logs.path() / "b.ldx") << "beacons of b";
    std::ofstream(logs.path() / "lonely.ldx") << "beacons of no log";
    const std::string a = Contents(logs.path() / "a.ld");
    auto window = OpenWindow();
    Load(*window);
    EXPECT_EQ(Column(*window, FileColumn).size(), 3);
    EXPECT_FALSE(Column(*window, FileColumn).contains("lonely.ldx"));
    Check(*window, "a.ld");

    Delete(*window);

    EXPECT_FALSE(fs::exists(logs.path() / "a.ldx"));
    EXPECT_TRUE(fs::exists(logs.path() / "b.ldx"));
    const std::map<fs::path, std::string> expected{{logs.path() / "a.ld", a},
                                                   {logs.path() / "a.ldx", "beacons of a"}};
    EXPECT_EQ(TrashedFiles(), expected);
}

// c.ld has become a folder with something in it since the listing, which no delete removes.
TEST_F(SafekeepingTest, DeletePermanentlyDeletesForGood)
{
    auto window = OpenWindow();
    window->folders.DeletePermanently = 1;
    Load(*window);
    Check(*window, "a.ld");
    Check(*window, "c.ld");
    fs::remove(logs.path() / "c.ld");
    fs::create_directories(logs.path() / "c.ld" / "inside");

    const auto boxes = Delete(*window);

    EXPECT_FALSE(fs::exists(logs.path() / "a.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "c.ld" / "inside"));
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"b.ld", "c.ld"}));
    EXPECT_TRUE(IsChecked(*window, "c.ld"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "These log files could not be deleted:\nc.ld");
    EXPECT_TRUE(TrashedFiles().empty());
}

// The trash refuses a.ld (as one on a file system without a trash would); b.ld goes.
TEST_F(SafekeepingTest, ALogTheTrashRefusesKeepsItsFileRowAndMarkAndIsNamedInTheWarning)
{
    auto window = OpenWindow();
    window->setTrash([](const std::vector<fs::path>& files) { return files[0].filename() != "a.ld" && MoveToSystemTrash(files); });
    Load(*window);
    for (const char* name : {"a.ld", "b.ld"})
        Check(*window, name);

    const auto boxes = Delete(*window);

    EXPECT_TRUE(fs::exists(logs.path() / "a.ld"));
    EXPECT_FALSE(fs::exists(logs.path() / "b.ld"));
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"a.ld", "c.ld"}));
    EXPECT_TRUE(IsChecked(*window, "a.ld"));
    EXPECT_FALSE(IsChecked(*window, "c.ld"));
    EXPECT_TRUE(Child(*window, "delete")->isEnabled());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Warning");
    EXPECT_EQ(boxes[1].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[1].text, "These log files could not be moved to the trash:\na.ld\n\n"
                             "\"Delete permanently\" in Settings deletes them for good.");
    EXPECT_EQ(TrashedFiles().size(), 1u);
}

// A folder that has taken a log's place since the listing is not sent to the trash.
TEST_F(SafekeepingTest, TheSystemTrashTakesOnlyRegularFiles)
{
    fs::create_directories(logs.path() / "folder.ld" / "inside");
    fs::create_symlink(logs.path() / "b.ld", logs.path() / "link.ld");
    EXPECT_FALSE(MoveToSystemTrash({logs.path() / "folder.ld"}));
    EXPECT_FALSE(MoveToSystemTrash({logs.path() / "link.ld"}));
    EXPECT_FALSE(MoveToSystemTrash({logs.path() / "missing.ld"}));
    EXPECT_TRUE(fs::exists(logs.path() / "folder.ld" / "inside"));
    EXPECT_TRUE(fs::is_symlink(logs.path() / "link.ld"));
    EXPECT_TRUE(TrashedFiles().empty());
}

bool IsHidden(const fs::path& file)
{
    char value[16] = {};
    const ssize_t length = getxattr(file.c_str(), "user.DOSATTRIB", value, sizeof value - 1);
    return length > 0 && (std::strtoul(value + 2, nullptr, 16) & 0x2) != 0;
}

// The program's own names, which place its data folder, as the child process sets them.
class ProgramNames {
public:
    ProgramNames() : application_(QCoreApplication::applicationName()), organization_(QCoreApplication::organizationName())
    {
        QCoreApplication::setApplicationName(QStringLiteral("Lapwarden"));
        QCoreApplication::setOrganizationName(QStringLiteral("Lapwarden"));
    }
    ~ProgramNames()
    {
        QCoreApplication::setApplicationName(application_);
        QCoreApplication::setOrganizationName(organization_);
    }

private:
    QString application_;
    QString organization_;
};

// The stand-in Interpreter says it runs, then waits for its release; it gives up after some ten
// seconds, so that a test that never releases it leaves nothing running.
class StandInInterpreter {
public:
    StandInInterpreter()
    {
        std::ofstream(program()) << "#!/bin/sh\n: > \"$0.running\"\ni=0\n"
                                    "while [ ! -e \"$0.go\" ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done\n";
        fs::permissions(program(), fs::perms::owner_all);
    }
    ~StandInInterpreter() { std::ofstream(program().string() + ".go") << ""; }

    fs::path program() const { return folder_.path() / "MintWin.exe"; }
    bool runs() const { return fs::exists(program().string() + ".running"); }

private:
    TempFolder folder_;
};

// A window of its own process that opens `chosen` of `logs` in the Interpreter and stays there.
class LaunchingWindow {
public:
    LaunchingWindow(const TempFolder& logs, const QString& chosen)
    {
        child_.start(QStringLiteral(LW_LAUNCH_CHILD),
                     {QString::fromStdString(logs.withSeparator().string()),
                      QString::fromStdString(interpreter_.program().string()), chosen});
    }
    ~LaunchingWindow() { Kill(); }

    // True once the Interpreter runs, the other logs hidden.
    bool WaitForTheInterpreter()
    {
        return child_.waitForStarted(10000) && QTest::qWaitFor([this] { return interpreter_.runs(); }, 30000);
    }
    void Kill()
    {
        child_.kill();
        child_.waitForFinished(10000);
    }
    QString errors() { return QString::fromUtf8(child_.readAllStandardError()); }

private:
    StandInInterpreter interpreter_;
    QProcess child_;
};

std::vector<fs::path> Journals()
{
    std::vector<fs::path> journals;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(HiddenJournalFolder(), error)) {
        if (entry.path().extension() == ".journal")
            journals.push_back(entry.path());
    }
    return journals;
}

TEST_F(SafekeepingTest, LogsHiddenByAKilledLaunchAreNormalAtTheNextStartWithoutALoad)
{
    const ProgramNames names;
    LaunchingWindow launch(logs, QStringLiteral("b.ld"));
    const bool interpreterRuns = launch.WaitForTheInterpreter();
    const bool hidden = IsHidden(logs.path() / "a.ld");
    const bool journaled = Journals().size() == 1;
    launch.Kill();
    ASSERT_TRUE(interpreterRuns) << launch.errors().toStdString();
    ASSERT_TRUE(hidden) << "the temporary folder's file system keeps no hidden mark";
    ASSERT_TRUE(journaled);
    ASSERT_TRUE(IsHidden(logs.path() / "c.ld"));
    ASSERT_FALSE(IsHidden(logs.path() / "b.ld"));

    auto window = OpenWindow();

    EXPECT_EQ(List(*window)->model()->rowCount(), 0) << "the logs came back without a load";
    for (const char* name : {"a.ld", "b.ld", "c.ld"})
        EXPECT_FALSE(IsHidden(logs.path() / name)) << name;
    EXPECT_TRUE(Journals().empty());
}

// Two windows on two folders, each with its Interpreter running: each has a journal of its own, a
// window that starts meanwhile leaves both alone, and the logs of a killed one come back at the
// next start while the other's stay hidden until it too is gone.
TEST_F(SafekeepingTest, EachWindowHasAJournalOfItsOwnAndAStartReplaysOnlyThoseOfEndedWindows)
{
    const ProgramNames names;
    TempFolder otherLogs;
    WriteSample(otherLogs, "x.ld", "12/03/2005", "Spa");
    WriteSample(otherLogs, "y.ld", "01/15/2006", "Monza");
    LaunchingWindow first(logs, QStringLiteral("b.ld"));
    ASSERT_TRUE(first.WaitForTheInterpreter()) << first.errors().toStdString();
    LaunchingWindow second(otherLogs, QStringLiteral("x.ld"));
    ASSERT_TRUE(second.WaitForTheInterpreter()) << second.errors().toStdString();
    ASSERT_TRUE(IsHidden(logs.path() / "a.ld")) << "the temporary folder's file system keeps no hidden mark";
    ASSERT_TRUE(IsHidden(otherLogs.path() / "y.ld"));
    EXPECT_EQ(Journals().size(), 2u);

    OpenWindow().reset();

    EXPECT_TRUE(IsHidden(logs.path() / "a.ld")) << "a running window's logs were shown";
    EXPECT_TRUE(IsHidden(otherLogs.path() / "y.ld"));
    EXPECT_EQ(Journals().size(), 2u);

    first.Kill();
    OpenWindow().reset();

    EXPECT_FALSE(IsHidden(logs.path() / "a.ld"));
    EXPECT_FALSE(IsHidden(logs.path() / "c.ld"));
    EXPECT_TRUE(IsHidden(otherLogs.path() / "y.ld"));
    EXPECT_EQ(Journals().size(), 1u);

    second.Kill();
    OpenWindow().reset();

    EXPECT_FALSE(IsHidden(otherLogs.path() / "y.ld"));
    EXPECT_TRUE(Journals().empty());
}

// With no data folder to be had (XDG_DATA_HOME under a file) no log may be hidden: the user hears
// why, and the Interpreter does not start.
TEST_F(SafekeepingTest, WithoutADataFolderNoLogIsHiddenAndTheInterpreterDoesNotStart)
{
    const ProgramNames names;
    const fs::path blocker = data.path() / "a file";
    std::ofstream(blocker) << "";
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((blocker / "data").string()));
    StandInInterpreter interpreter;
    auto window = OpenWindow();
    window->folders.Motecname = QString::fromStdString(interpreter.program().string());
    Load(*window);
    Check(*window, "b.ld");
    MessageBoxAnswerer answerer({QMessageBox::Ok});

    Child<QPushButton>(*window, "motec")->click();

    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text,
              "The MoTeC Interpreter could not be started:\n" + window->folders.Motecname +
                  "\nLapwarden cannot write the note of hidden logs into its data folder, which would bring them "
                  "back after a crash, so it hides no log and starts nothing.");
    EXPECT_FALSE(interpreter.runs());
    for (const char* name : {"a.ld", "b.ld", "c.ld"})
        EXPECT_FALSE(IsHidden(logs.path() / name)) << name;
}

}  // namespace
}  // namespace lw::test
