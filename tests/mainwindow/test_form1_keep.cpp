// Keeping and sharing logs through the window: the clean-up, the copy into the MoTeC folder, the
// export of the list and the rows on the clipboard.
#include "test_form1_fixture.h"

#include "modalanswer.h"

#include "bests/cleanupdialog.h"
#include "loglist/logentry.h"
#include "mainwindow/logactions.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// The tests write small logs of one venue, trigger the window's actions by name, and judge the
// result by the list, the files on disk or the clipboard. A modal dialog or message box holds up
// the trigger that opened it, so the objects that answer it are set up beforehand and must outlive
// the trigger. What a dialog shows is copied out while it is open and checked afterwards. File
// contents are read as raw bytes, so that line ends and whole logs compare exactly.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

QAction* Action(const Form1& window, const char* name)
{
    return Child<QAction>(window, name);
}

// Four logs with the same venue and date differ only in name and laps, so the clean-up has just
// lap times to choose by. The best laps are 139, 145 and 150 seconds, and empty.ld has none.
class KeepTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // One venue and car: the fastest stays under the default rules, the rest are old and go.
        Write("spa fast.ld", {0, 139000, 140000});
        Write("spa slow.ld", {0, 145000});
        Write("spa slower.ld", {0, 150000});
        Write("empty.ld", {});
    }

    void Write(const std::string& name, std::vector<std::uint32_t> laps)
    {
        sample::SampleLog log;
        log.venue = "Spa";
        log.date = "12/03/2005";
        // An empty list removes the lap data altogether instead of writing a log with zero lap
        // times.
        if (laps.empty())
            log.laps.reset();
        else
            log.laps->lapTimesMs = std::move(laps);
        sample::WriteLog(logs.path() / name, log);
    }

    static QStringList CheckedFiles(const Form1& window)
    {
        // Sorted by name, because the logs share one date and the tests should not depend on the
        // order of their rows.
        QStringList checked;
        const QAbstractItemModel* model = List(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                checked << model->index(row, FileColumn).data().toString();
        }
        checked.sort();
        return checked;
    }

    // trigger() returns once any modal dialog it opened has closed; the wait that follows lets the
    // window's reads finish before the caller looks at the rows.
    static void Trigger(Form1& window, const char* action)
    {
        Action(window, action)->trigger();
        WaitForReads(window);
    }

    // Beside the log folder and not inside it, so moved logs leave the list and a plain rename can
    // carry them over. This only forms the path; the trash test creates the folder.
    fs::path trashed = logs.path().parent_path() / (logs.path().filename().string() + "-trash");
};

TEST_F(KeepTest, ShowChecksExactlyTheLogsTheRulesLetGoAndTheRulesAreKept)
{
    auto window = OpenWindow();
    Load(*window);
    QString summary;
    ModalAnswer<CleanupDialog> answer([&](CleanupDialog* dialog) {
        // With this rule off and the next one on, spa fast.ld stays for its lap time and empty.ld
        // for having no laps, which leaves two logs to go.
        Child<QCheckBox>(*dialog, "keepRecent")->setChecked(false);
        Child<QCheckBox>(*dialog, "keepWithoutLaps")->setChecked(true);
        // Read after both boxes are set, so the text reflects the changed rules, and before the
        // click that ends the dialog.
        summary = Child<QLabel>(*dialog, "cleanupSummary")->text();
        Child<QPushButton>(*dialog, "showGoing")->click();
    });

    Trigger(*window, "cleanUpAction");

    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(CheckedFiles(*window), (QStringList{"spa slow.ld", "spa slower.ld"}));
    EXPECT_TRUE(summary.startsWith(u"2 log"_qs)) << summary.toStdString();
    EXPECT_TRUE(Action(*window, "deleteAction")->isEnabled());
    // Showing the logs only checks their rows; the files stay until a delete is asked for.
    EXPECT_TRUE(fs::exists(logs.path() / "spa slow.ld"));

    // The next clean-up starts from the rules this one left.
    bool keptWithoutLaps = false;
    // This dialog is only read and then rejected, so the value comes from the rules kept by the
    // first clean-up.
    ModalAnswer<CleanupDialog> again([&](CleanupDialog* dialog) {
        keptWithoutLaps = Child<QCheckBox>(*dialog, "keepWithoutLaps")->isChecked();
        dialog->reject();
    });
    Trigger(*window, "cleanUpAction");
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(keptWithoutLaps);
}

TEST_F(KeepTest, MoveToTrashGoesThroughTheDeleteAndItsConfirmation)
{
    fs::create_directory(trashed);
    auto window = OpenWindow();
    // Moves the files into a folder the test can inspect. It uses the fixture's path, which
    // outlives the window.
    window->setTrash([this](const std::vector<fs::path>& files) {
        std::error_code error;
        for (const auto& file : files)
            fs::rename(file, trashed / file.filename(), error);
        return !error;
    });
    Load(*window);
    ModalAnswer<CleanupDialog> answer([](CleanupDialog* dialog) {
        Child<QCheckBox>(*dialog, "keepRecent")->setChecked(false);
        Child<QPushButton>(*dialog, "deleteGoing")->click();
    });
    // One answerer serves both clean-ups and gives its answers in order: No to the first
    // confirmation, Yes to the second.
    MessageBoxAnswerer confirmation({QMessageBox::No, QMessageBox::Yes});

    Trigger(*window, "cleanUpAction");
    ASSERT_TRUE(answer.answered());
    // Declined: nothing goes.
    ASSERT_EQ(confirmation.seen().size(), 1u);
    EXPECT_EQ(confirmation.seen()[0].text, u"Selected logs will be deleted, are You sure?"_qs);
    EXPECT_EQ(Column(*window, FileColumn).size(), 4);

    ModalAnswer<CleanupDialog> second([](CleanupDialog* dialog) {
        Child<QCheckBox>(*dialog, "keepRecent")->setChecked(false);
        Child<QPushButton>(*dialog, "deleteGoing")->click();
    });
    Trigger(*window, "cleanUpAction");
    ASSERT_TRUE(second.answered());
    // Three logs go this time, not two: keepWithoutLaps is left unticked, so empty.ld goes as
    // well.
    EXPECT_EQ(Column(*window, FileColumn), QStringList{"spa fast.ld"});
    for (const char* gone : {"spa slow.ld", "spa slower.ld", "empty.ld"}) {
        EXPECT_FALSE(fs::exists(logs.path() / gone)) << gone;
        EXPECT_TRUE(fs::exists(trashed / gone)) << gone;
    }
}

TEST_F(KeepTest, CopyAsksForTheFolderOnceAndNeverReplacesAFile)
{
    TempFolder motec;
    // A file with the name of one log but other contents, so the copy of that log has to take
    // another name.
    std::ofstream(motec.path() / "spa slow.ld") << "another log";
    auto window = OpenWindow();
    Load(*window);
    Action(*window, "selectAllAction")->trigger();
    ModalAnswer<QFileDialog> picker([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(motec.path().string()));
        dialog->selectFile(QString::fromStdString(motec.path().string()));
        // accept() is protected in QFileDialog, so it is invoked by name. Queued, it runs from the
        // event loop after this callback has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    MessageBoxAnswerer summary({QMessageBox::Ok, QMessageBox::Ok});

    Trigger(*window, "copyToAction");

    ASSERT_TRUE(picker.answered());
    ASSERT_EQ(summary.seen().size(), 1u);
    EXPECT_EQ(summary.seen()[0].text, u"4 copied, 0 already there"_qs);
    EXPECT_EQ(Contents(motec.path() / "spa slow.ld"), "another log");
    EXPECT_EQ(Contents(motec.path() / "spa slow (2).ld"), Contents(logs.path() / "spa slow.ld"));
    EXPECT_EQ(window->folders.CopyDirName, QString::fromStdString(motec.path().string()));

    // The folder is remembered; what is there already is skipped.
    Trigger(*window, "copyToAction");
    ASSERT_EQ(summary.seen().size(), 2u);
    // All four count as present, even spa slow.ld, whose copy is named spa slow (2).ld: the
    // differing file under the plain name does not cause a third copy.
    EXPECT_EQ(summary.seen()[1].text, u"0 copied, 4 already there"_qs);
}

TEST_F(KeepTest, ExportWritesTheRowsShownAsCsvAndCopyPutsThemOnTheClipboard)
{
    Write("with, comma.ld", {0, 141000});
    auto window = OpenWindow();
    Load(*window);
    // The search leaves one row of five, so the export shows whether it follows the rows shown or
    // the whole folder.
    Child<QLineEdit>(*window, "searchField")->setText(u"comma"_qs);
    const fs::path csv = logs.path().parent_path() / (logs.path().filename().string() + ".csv");
    ModalAnswer<QFileDialog> picker([&](QFileDialog* dialog) {
        dialog->selectFile(QString::fromStdString(csv.string()));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });

    Trigger(*window, "exportListAction");

    ASSERT_TRUE(picker.answered());
    const std::string text = Contents(csv);
    // Removed before the checks, so a failing one leaves no file behind beside the log folder.
    fs::remove(csv);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "File,Name,Venue,Car,Date Time,Setup,Round,Session,Weather");
    EXPECT_NE(text.find("\r\n\"with, comma.ld\",Driver,Spa,"), std::string::npos) << text;
    // One line feed ends the header and one ends the single row, which makes two; any row hidden
    // by the search would add another.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;

    List(*window)->setCurrentIndex(List(*window)->model()->index(0, 0));
    Action(*window, "copyRowsAction")->trigger();
    // The empty piece after a closing line end is dropped, leaving the header and one row. Fields
    // are split by tabs here, so the comma in the name needs no quotes.
    const QStringList lines = QApplication::clipboard()->text().split(u"\r\n"_qs, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"File\tName\tVenue"_qs));
    EXPECT_TRUE(lines[1].startsWith(u"with, comma.ld\tDriver\tSpa"_qs));
}

TEST_F(KeepTest, CopyTakesTheCheckedRowsElseTheSelectedOnes)
{
    auto window = OpenWindow();
    Load(*window);
    QTreeView* list = List(*window);
    const auto copiedFiles = [&] {
        Action(*window, "copyRowsAction")->trigger();
        QStringList files;
        const QStringList lines = QApplication::clipboard()->text().split(u"\r\n"_qs, Qt::SkipEmptyParts);
        for (qsizetype line = 1; line < lines.size(); ++line)
            files << lines[line].section(u'\t', 0, 0);
        return files;
    };
    // Selects row 0; the next call adds row 2 without clearing it, so two rows that do not touch
    // are selected.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->selectionModel()->select(list->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(copiedFiles(), (QStringList{Column(*window, FileColumn)[0], Column(*window, FileColumn)[2]}));

    // Rows 0 and 2 are still selected, yet only row 3 is copied: one checked row is enough to set
    // the selection aside.
    list->model()->setData(list->model()->index(3, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(copiedFiles(), QStringList{Column(*window, FileColumn)[3]});
}

}  // namespace
}  // namespace lw::test
