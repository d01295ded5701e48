// "Best laps…" and "Select all but best" through the main window's Logs menu.
#include "test_form1_fixture.h"

#include "bests/bestlapsdialog.h"
#include "bests/bestlapsmodel.h"
#include "bestlapsopen.h"
#include "loglist/logentry.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <functional>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// One log file to be written for a test, with its lap times in milliseconds in driving order.
struct Log {
    const char* file;
    const char* venue;
    const char* car;
    std::vector<std::uint32_t> lapTimesMs;
};

// Seven logs that make five venue and car groups. The two Spa spellings count as one venue, so
// 139500 beats 141000 there. The 0 in "spa fast.ld" is not a good lap, which leaves that log with
// one. Zolder's 20000 is not good either, so its log has no row in the dialog, while the 605000 of
// Nordschleife is accepted.
const std::vector<Log> Season = {
    {"spa slow.ld", "Spa", "Ferrari", {141000}},
    {"spa fast.ld", "Circuit de Spa", "Ferrari", {0, 139500}},
    {"monza ferrari.ld", "Monza", "Ferrari", {106000}},
    {"monza viper slow.ld", "Monza", "Viper", {608000}},
    {"monza viper.ld", "Monza", "Viper", {95000, 99000}},
    {"zolder short.ld", "Zolder", "Ferrari", {20000}},
    {"nordschleife.ld", "Nordschleife", "Ferrari", {605000}},
};

class BestLapsTest : public Form1Test {
protected:
    // Writes the logs into the fixture's folder. The tests call it before they open the window and
    // load, so that the files are there to be listed.
    void WriteSeason(const std::vector<Log>& season = Season)
    {
        for (const Log& log : season) {
            sample::SampleLog sample;
            sample.venue = log.venue;
            sample.car = log.car;
            sample.laps->lapTimesMs = log.lapTimesMs;
            sample::WriteLog(logs.path() / log.file, sample);
        }
    }

    // Finds a command by its object name and also checks that the Logs menu offers it, so a
    // command that exists but was left out of the menu fails the test.
    static QAction* Command(const Form1& window, const char* name)
    {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(Child<QMenu>(window, "logsMenu")->actions().contains(action)) << name << " not in the Logs menu";
        return action;
    }

    // Runs act on the open dialog and expects act to close it, whether by choosing a row or by
    // rejecting. A fatal assertion inside act returns from act alone; the dialog is then closed by
    // OpenBestLaps and reported here as left open. Background reads are waited for before this
    // returns, so callers can check the main window at once.
    static void WithDialog(Form1& window, const std::function<void(BestLapsDialog&)>& act)
    {
        EXPECT_TRUE(Child<QMenu>(window, "logsMenu")->actions().contains(Command(window, "bestLapsAction")));
        EXPECT_FALSE(OpenBestLaps(window, act)) << "the dialog stayed open";
    }

    static QTreeView* Table(const BestLapsDialog& dialog) { return Child<QTreeView>(dialog, "bestLapsTable"); }

    // Reads through the view's own model, so the texts come in the order in which the table shows
    // its rows, including after a header click.
    static QStringList TableColumn(const BestLapsDialog& dialog, int column)
    {
        const QAbstractItemModel* model = Table(dialog)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, column).data().toString());
        return texts;
    }

    // Finds a row by its file name and returns the index of its first column. The file is looked
    // for in the last column, which is where it stands while the table is not separated by
    // weather. An unknown name fails the test and gives an invalid index.
    static QModelIndex RowOfFile(const BestLapsDialog& dialog, const QString& file)
    {
        const QAbstractItemModel* model = Table(dialog)->model();
        const int fileColumn = model->columnCount() - 1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, fileColumn).data().toString() == file)
                return model->index(row, 0);
        }
        ADD_FAILURE() << file.toStdString();
        return {};
    }

    // The file name of the main list's current row, whichever column is current, or an empty text
    // when there is no current row.
    static QString Highlighted(const Form1& window)
    {
        const QModelIndex current = List(window)->currentIndex();
        return current.isValid() ? current.siblingAtColumn(FileColumn).data().toString() : QString();
    }

    static QStringList FilesLeft(const fs::path& folder)
    {
        QStringList files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.append(QString::fromStdString(entry.path().filename().string()));
        // A directory is iterated in no specified order, so the names are sorted before they are
        // compared.
        files.sort();
        return files;
    }
};

TEST_F(BestLapsTest, TheDialogListsTheBestOfEachVenueAndCar)
{
    WriteSeason();
    auto window = OpenWindow();
    Load(*window);
    WithDialog(*window, [](BestLapsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Best laps");
        EXPECT_EQ(Table(dialog)->accessibleName(), "Best laps");
        QStringList headers;
        const QAbstractItemModel* model = Table(dialog)->model();
        for (int column = 0; column < model->columnCount(); ++column)
            headers.append(model->headerData(column, Qt::Horizontal).toString());
        EXPECT_EQ(headers, QStringList({"Venue", "Car", "Best lap", "Good laps", "Name", "Date Time", "File"}));
        // Rows start out ordered by venue and then by car. Spa's row comes from the log that names
        // the venue "Circuit de Spa", yet shows the short name.
        EXPECT_EQ(TableColumn(dialog, 0), QStringList({"Monza", "Monza", "Nordschleife", "Spa"}));
        EXPECT_EQ(TableColumn(dialog, 1), QStringList({"Ferrari", "Viper", "Ferrari", "Ferrari"}));
        EXPECT_EQ(TableColumn(dialog, 2), QStringList({"1:46,000", "1:35,000", "10:05,000", "2:19,500"}));
        EXPECT_EQ(TableColumn(dialog, 3), QStringList({"1", "2", "1", "1"}));
        EXPECT_EQ(TableColumn(dialog, 6),
                  QStringList({"monza ferrari.ld", "monza viper.ld", "nordschleife.ld", "spa fast.ld"}));
        EXPECT_EQ(TableColumn(dialog, 5).first(), "2005/03/12 14:37");

        // A header click sorts the times by their digits' values, as the log list does.
        QHeaderView* header = Table(dialog)->header();
        // The middle of the "Best lap" section, in the coordinates of the header's viewport.
        const QPoint bestLap(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
        // Sorted as text, "10:05,000" would come before "1:35,000", because the digit 0 sorts
        // before the colon; by value it comes last. The second click reverses the order.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, bestLap);
        EXPECT_EQ(TableColumn(dialog, 2), QStringList({"1:35,000", "1:46,000", "2:19,500", "10:05,000"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, bestLap);
        EXPECT_EQ(TableColumn(dialog, 2), QStringList({"10:05,000", "2:19,500", "1:46,000", "1:35,000"}));
        dialog.reject();
    });
}

TEST_F(BestLapsTest, ADoubleClickHighlightsTheLogAndFillsItsPanes)
{
    WriteSeason();
    auto window = OpenWindow();
    Load(*window);
    // The pane has to be empty first, or the two rows found at the end would not prove that the
    // double click filled it.
    ASSERT_EQ(PaneRowCount(*window, "ListView4"), 0);
    WithDialog(*window, [](BestLapsDialog& dialog) {
        QTreeView* table = Table(dialog);
        const QModelIndex viper = RowOfFile(dialog, "monza viper.ld");
        // A plain click comes first, as in a real double click, and makes the row current. No
        // reject is needed afterwards: the double click itself has to close the dialog.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(viper).center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(viper).center());
    });
    EXPECT_EQ(Highlighted(*window), "monza viper.ld");
    EXPECT_EQ(PaneRowCount(*window, "ListView4"), 2);
}

TEST_F(BestLapsTest, EnterChoosesAndEscapeLeavesTheListAlone)
{
    WriteSeason();
    auto window = OpenWindow();
    Load(*window);
    WithDialog(*window, [](BestLapsDialog& dialog) {
        Table(dialog)->setCurrentIndex(RowOfFile(dialog, "spa fast.ld"));
        QTest::keyClick(Table(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(Highlighted(*window), "spa fast.ld");

    // A different row is made current before Escape, so the unchanged highlight shows that moving
    // through the table chooses nothing by itself.
    WithDialog(*window, [](BestLapsDialog& dialog) {
        Table(dialog)->setCurrentIndex(RowOfFile(dialog, "monza ferrari.ld"));
        QTest::keyClick(Table(dialog), Qt::Key_Escape);
    });
    EXPECT_EQ(Highlighted(*window), "spa fast.ld");
}

TEST_F(BestLapsTest, SelectAllButBestThenDeleteKeepsTheFastestOfEach)
{
    WriteSeason();
    auto window = OpenWindow();
    Load(*window);
    Command(*window, "selectAllButBestAction")->trigger();
    // The command needs the lap times, which are read in the background, so the check marks are
    // complete only after this wait.
    WaitForReads(*window);
    ASSERT_TRUE(Child(*window, "delete")->isEnabled());

    // The answer is prepared before the click that starts the deletion.
    MessageBoxAnswerer confirm({QMessageBox::Yes});
    Child<QPushButton>(*window, "delete")->click();

    // The log without a good lap is left to "Select empty log".
    const QStringList bests({"monza ferrari.ld", "monza viper.ld", "nordschleife.ld", "spa fast.ld", "zolder short.ld"});
    // Two of the seven files go: "spa slow.ld", with 141000 against 139500, and "monza viper
    // slow.ld", with 608000 against 95000.
    EXPECT_EQ(FilesLeft(logs.path()), bests);
    QStringList listed = Column(*window, FileColumn);
    listed.sort();
    EXPECT_EQ(listed, bests);
}

TEST_F(BestLapsTest, SelectAllButBestWithOnlyBestsChecksNothing)
{
    // One Spa log and one Monza log, each alone in its group. "spa slow.ld" is therefore a best
    // here, although it loses in the full season.
    WriteSeason({Season[0], Season[2]});
    auto window = OpenWindow();
    Load(*window);
    Command(*window, "selectAllButBestAction")->trigger();
    EXPECT_FALSE(Child(*window, "delete")->isEnabled());
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(List(*window)->model()->index(row, FileColumn).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// "Separate by weather" shows one best per venue, car and weather; the choice stays for the next
// opening, and "Select all but best" follows what the dialog showed last.
TEST_F(BestLapsTest, SeparateByWeatherKeepsAWetBestAndSelectAllButBestFollows)
{
    const std::vector<std::pair<const char*, std::pair<const char*, std::uint32_t>>> season = {
        {"dry slow.ld", {"Dry", 106000}}, {"dry fast.ld", {"Dry", 105000}},
        {"wet slow.ld", {"Wet", 115000}}, {"wet fast.ld", {"Wet", 112000}}};
    // Venue and car keep the sample's defaults in all four logs, so only the weather can split
    // them into groups.
    for (const auto& [file, log] : season) {
        sample::SampleLog sample;
        sample.event->weather = log.first;
        sample.laps->lapTimesMs = {log.second};
        sample::WriteLog(logs.path() / file, sample);
    }
    auto window = OpenWindow();
    Load(*window);
    WithDialog(*window, [](BestLapsDialog& dialog) {
        auto* byWeather = Child<QCheckBox>(dialog, "separateByWeather");
        EXPECT_EQ(byWeather->text(), "Separate by weather");
        EXPECT_EQ(byWeather->accessibleName(), "Separate by weather");
        EXPECT_FALSE(byWeather->isChecked());
        EXPECT_EQ(TableColumn(dialog, BestFileColumn), QStringList({"dry fast.ld"}));
        // Clicks near the left edge, where the check box has its indicator, rather than in the
        // middle of the widget.
        QTest::mouseClick(byWeather, Qt::LeftButton, {}, QPoint(4, byWeather->height() / 2));
        ASSERT_TRUE(byWeather->isChecked());
        EXPECT_EQ(Table(dialog)->model()->headerData(BestWeatherColumn, Qt::Horizontal).toString(), "Weather");
        EXPECT_EQ(TableColumn(dialog, BestWeatherColumn), QStringList({"Dry", "Wet"}));
        EXPECT_EQ(TableColumn(dialog, BestFileColumn), QStringList({"dry fast.ld", "wet fast.ld"}));
        QTest::keyClick(Table(dialog), Qt::Key_Escape);
    });
    // The dialog was left with Escape, and the weather choice still has to count. Without it "wet
    // fast.ld" would be checked too, since 112000 loses to the dry 105000.
    Command(*window, "selectAllButBestAction")->trigger();
    WaitForReads(*window);
    QStringList checked;
    const QAbstractItemModel* list = List(*window)->model();
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->index(row, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            checked << list->index(row, FileColumn).data().toString();
    }
    checked.sort();
    EXPECT_EQ(checked, QStringList({"dry slow.ld", "wet slow.ld"}));
    WithDialog(*window, [](BestLapsDialog& dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, "separateByWeather")->isChecked());
        EXPECT_EQ(TableColumn(dialog, BestWeatherColumn), QStringList({"Dry", "Wet"}));
        dialog.reject();
    });
}

}  // namespace
}  // namespace lw::test
