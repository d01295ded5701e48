// Nothing lost: a delete goes to the trash unless "Delete permanently" is set, a log the trash
// refuses stays with its row and mark, and logs hidden by a launch that was killed come back at
// the next start.
#include "test_form1_fixture.h"

#include "safekeeping/journalfile.h"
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
    window->setTrash([](const fs::path& file) { return file.filename() != "a.ld" && MoveToSystemTrash(file); });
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
    EXPECT_FALSE(MoveToSystemTrash(logs.path() / "folder.ld"));
    EXPECT_FALSE(MoveToSystemTrash(logs.path() / "link.ld"));
    EXPECT_FALSE(MoveToSystemTrash(logs.path() / "missing.ld"));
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

TEST_F(SafekeepingTest, LogsHiddenByAKilledLaunchAreNormalAtTheNextStartWithoutALoad)
{
    const ProgramNames names;
    TempFolder motec;
    const fs::path interpreter = motec.path() / "MintWin.exe";
    const fs::path running = interpreter.string() + ".running";
    const fs::path released = interpreter.string() + ".go";
    // The stand-in gives up after some ten seconds, so that a test that never releases it leaves
    // nothing running.
    std::ofstream(interpreter) << "#!/bin/sh\n: > \"$0.running\"\ni=0\n"
                                  "while [ ! -e \"$0.go\" ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done\n";
    fs::permissions(interpreter, fs::perms::owner_all);

    QProcess child;
    child.start(QStringLiteral(LW_LAUNCH_CHILD),
                {QString::fromStdString(logs.withSeparator().string()), QString::fromStdString(interpreter.string()),
                 QStringLiteral("b.ld")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool interpreterRuns = QTest::qWaitFor([&] { return fs::exists(running); }, 30000);
    const bool hidden = IsHidden(logs.path() / "a.ld");
    const fs::path journal = HiddenJournalFile();
    const bool journaled = fs::exists(journal);
    child.kill();
    child.waitForFinished(10000);
    std::ofstream(released) << "";
    ASSERT_TRUE(interpreterRuns) << child.readAllStandardError().toStdString();
    if (!hidden)
        GTEST_SKIP() << "the temporary folder's file system keeps no hidden mark";
    ASSERT_TRUE(journaled);
    ASSERT_TRUE(IsHidden(logs.path() / "c.ld"));
    ASSERT_FALSE(IsHidden(logs.path() / "b.ld"));

    auto window = OpenWindow();

    EXPECT_EQ(List(*window)->model()->rowCount(), 0) << "the logs came back without a load";
    for (const char* name : {"a.ld", "b.ld", "c.ld"})
        EXPECT_FALSE(IsHidden(logs.path() / name)) << name;
    EXPECT_FALSE(fs::exists(journal));
}

}  // namespace
}  // namespace lw::test
