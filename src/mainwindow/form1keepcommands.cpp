// Keeping and sharing logs: the clean-up by keep rules, the copy into the MoTeC folder, the list
// as CSV and the rows on the clipboard. Each handler forwards to the module that holds its rule.
#include "mainwindow/form1.h"

#include "loglist/bestlaps.h"
#include "bests/cleanupdialog.h"
#include "common/nativepath.h"
#include "loglist/loglist.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "loglist/tableexport.h"
#include "mainwindow/busycursor.h"
#include "mainwindow/logactions.h"
#include "operations/fileoperations.h"
#include "operations/logcopy.h"
#include "settings/pickers.h"
#include "settings/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace lw {

namespace {

// LoadKeepRules and SaveKeepRules meet under this name. Section and keys must be spelled alike in
// both, or a saved rule is not found again at the next clean-up.
const QString CleanupSection = QStringLiteral("Cleanup");

// Only a trimmed "1" is on. A stored "true" or an empty text reads as off, not as the default.
bool ReadFlag(const SettingsStore& store, const QString& key, bool byDefault)
{
    return store.ReadSetting(CleanupSection, key, byDefault ? u"1"_qs : u"0"_qs).trimmed() == u"1"_qs;
}

// Takes whole numbers from 0 up: " 7 " gives 7, while "-3", "2.5" and "abc" give byDefault.
int ReadNumber(const SettingsStore& store, const QString& key, int byDefault)
{
    bool ok = false;
    const int value = store.ReadSetting(CleanupSection, key, QString::number(byDefault)).trimmed().toInt(&ok);
    return ok && value >= 0 ? value : byDefault;
}

// The keep rules as the last clean-up left them; a value that is no number takes its default.
KeepRules LoadKeepRules(const SettingsStore& store)
{
    const KeepRules defaults;
    KeepRules rules;
    rules.keepBest = ReadFlag(store, u"KeepBest"_qs, defaults.keepBest);
    // A stored 0 passes ReadNumber, which refuses only negative numbers, so it is raised to 1
    // here.
    rules.bestCount = std::max(1, ReadNumber(store, u"BestCount"_qs, defaults.bestCount));
    rules.keepRecent = ReadFlag(store, u"KeepRecent"_qs, defaults.keepRecent);
    rules.recentDays = ReadNumber(store, u"RecentDays"_qs, defaults.recentDays);
    rules.keepNearBest = ReadFlag(store, u"KeepNearBest"_qs, defaults.keepNearBest);
    bool ok = false;
    const double percent = store.ReadSetting(CleanupSection, u"NearBestPercent"_qs, {}).toDouble(&ok);
    rules.nearBestPercent = ok && percent >= 0 && percent <= 100 ? percent : defaults.nearBestPercent;
    rules.keepContaining = ReadFlag(store, u"KeepContaining"_qs, defaults.keepContaining);
    rules.containedText = store.ReadSetting(CleanupSection, u"ContainedText"_qs, defaults.containedText);
    rules.keepWithoutLaps = ReadFlag(store, u"KeepWithoutLaps"_qs, defaults.keepWithoutLaps);
    return rules;
}

void SaveKeepRules(SettingsStore& store, const KeepRules& rules)
{
    const auto flag = [](bool on) { return on ? u"1"_qs : u"0"_qs; };
    store.WriteSetting(CleanupSection, u"KeepBest"_qs, flag(rules.keepBest));
    store.WriteSetting(CleanupSection, u"BestCount"_qs, QString::number(rules.bestCount));
    store.WriteSetting(CleanupSection, u"KeepRecent"_qs, flag(rules.keepRecent));
    store.WriteSetting(CleanupSection, u"RecentDays"_qs, QString::number(rules.recentDays));
    store.WriteSetting(CleanupSection, u"KeepNearBest"_qs, flag(rules.keepNearBest));
    store.WriteSetting(CleanupSection, u"NearBestPercent"_qs, QString::number(rules.nearBestPercent));
    store.WriteSetting(CleanupSection, u"KeepContaining"_qs, flag(rules.keepContaining));
    store.WriteSetting(CleanupSection, u"ContainedText"_qs, rules.containedText);
    store.WriteSetting(CleanupSection, u"KeepWithoutLaps"_qs, flag(rules.keepWithoutLaps));
}

// The bytes a log and its sidecar take; a file that cannot be looked at takes none.
std::uint64_t LogBytes(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    const std::filesystem::path log = operations::LogPath(folder, name);
    std::uint64_t bytes = 0;
    std::error_code error;
    for (const auto& file : {log, operations::FindSidecar(log)}) {
        // An empty path means that no sidecar was found.
        if (file.empty())
            continue;
        // This overload reports a failure in error instead of throwing, and its result is then the
        // largest possible number, which must not reach the sum. A success clears error again, so
        // a log that fails does not keep its sidecar from being counted.
        const auto size = std::filesystem::file_size(file, error);
        if (!error)
            bytes += size;
    }
    return bytes;
}

// Carries the outcome from the copying thread to the message box. failedName has a meaning only
// while failure is set; a cancelled copy leaves failure empty.
struct CopySummary {
    int copied = 0;
    int alreadyThere = 0;
    std::optional<operations::CopyResult> failure;
    std::filesystem::path failedName;
};

// With 3 copied and 2 already there the untranslated text is "3 copied, 2 already there"; a
// failure adds a paragraph with the log's name and the reason.
QString SummaryText(const CopySummary& summary)
{
    QString text = Form1::tr("%n copied", "", summary.copied) + u", "_qs
                   + Form1::tr("%n already there", "", summary.alreadyThere);
    if (summary.failure) {
        // Both values go into one arg call, so a "%2" inside a file name is not taken for the
        // place of the reason.
        text += u"\n\n"_qs + Form1::tr("Copying stopped at %1: %2")
                                 .arg(FromNativePath(summary.failedName),
                                      QString::fromLocal8Bit(summary.failure->reason.c_str()));
    }
    return text;
}

}  // namespace

// Needs actions_, which setUpList creates, so it has to run after that.
void Form1::connectKeepCommands()
{
    connect(actions_->cleanUp, &QAction::triggered, this, &Form1::CleanUp_Click);
    connect(actions_->copyTo, &QAction::triggered, this, &Form1::CopyTo_Click);
    connect(actions_->exportList, &QAction::triggered, this, &Form1::ExportList_Click);
    connect(actions_->copyRows, &QAction::triggered, this, &Form1::CopyRows_Click);
}

// Works in two stages: readShownLaps reads the laps in the background, and the rest runs once they
// are there. If the reading yields nothing, no dialog opens.
void Form1::CleanUp_Click()
{
    readShownLaps([this](const LapsOfRows& looked) {
        CleanupCandidates candidates;
        {
            // The inner block ends the busy cursor before the dialog opens; the file sizes are
            // asked for on the window's own thread.
            const BusyCursor busy;
            // rows and bytes are filled in the order of looked.which, as laps already is. The
            // three lists must stay in step, because the dialog's answer is matched to the rows by
            // position alone.
            for (const std::size_t row : looked.which) {
                const LogEntry& entry = logs_->rows()[row];
                candidates.rows.push_back(entry);
                candidates.bytes.push_back(LogBytes(list_->listedFolder(), entry.fileName));
            }
            candidates.laps = looked.laps;
        }
        SettingsStore store;
        CleanupDialog dialog(std::move(candidates), LoadKeepRules(store),
                             bestGrouping_ == BestGrouping::VenueCarAndWeather, folders.DeletePermanently == 1, this);
        const int choice = dialog.exec();
        // The rules are kept even when the dialog is just closed; only the marks and the delete
        // depend on the choice.
        SaveKeepRules(store, dialog.rules());
        if (choice == CleanupDialog::Closed)
            return;
        // Exactly the logs that would go are checked, so that the user sees them or the delete takes them.
        std::vector<int> shown(looked.which.begin(), looked.which.end());
        list_->setMarks(shown, dialog.going());
        updateActions();
        // delete_Click is given no rows, so the marks have to be set before it is called.
        if (choice == CleanupDialog::DeleteGoing)
            delete_Click();
    });
}

// The MoTeC folder: the one kept in CopyLogDir while it exists, else one the user picks now.
std::optional<std::filesystem::path> Form1::copyFolder()
{
    if (!folders.CopyDirName.isEmpty() && QDir(folders.CopyDirName).exists())
        return ToNativePath(folders.CopyDirName);
    const QString picked = StandardPickers().BrowseForFolder(this, tr("Copy the checked logs into"),
                                                             folders.CopyDirName, 0);
    // A cancelled picker returns an empty text, and the folder kept so far stays as it was.
    if (picked.isEmpty())
        return std::nullopt;
    // The next copy uses this folder without asking, as long as it exists.
    folders.CopyDirName = picked;
    return ToNativePath(picked);
}

void Form1::CopyTo_Click()
{
    // The names are taken before the folder is asked for, so that with nothing checked no picker
    // appears.
    const std::vector<std::filesystem::path> names = list_->checkedShownNames();
    if (names.empty())
        return;
    const std::optional<std::filesystem::path> target = copyFolder();
    if (!target)
        return;
    // A cancelled copy reports what it copied before it stopped.
    runReading<CopySummary>(
        [folder = list_->listedFolder(), names, target = *target](parallel::MapControl& control) {
            CopySummary summary;
            control.total = names.size();
            for (const auto& name : names) {
                // Cancelling is looked at between two logs, so a log whose copy has begun is
                // finished first.
                if (control.isCancelled())
                    return std::optional(summary);
                const operations::CopyResult result = operations::CopyLogInto(folder, name, target);
                // The first failure ends the run, and the logs after it are not tried. With five
                // names, two copied, one already there and the fourth failing, the summary holds
                // 2, 1 and the fourth name, and done stays at 3.
                if (result.outcome == operations::CopyOutcome::Failed) {
                    summary.failure = result;
                    summary.failedName = name;
                    return std::optional(summary);
                }
                // Failed has been dealt with above, so every outcome other than Copied counts as
                // already there.
                ++(result.outcome == operations::CopyOutcome::Copied ? summary.copied : summary.alreadyThere);
                ++control.done;
            }
            return std::optional(summary);
        },
        [this](std::optional<CopySummary> summary) {
            // The optional is dereferenced unchecked, so the worker has to return a summary on
            // each of its paths, the cancelled one included.
            QMessageBox box(summary->failure ? QMessageBox::Warning : QMessageBox::Information, tr("Copy sel. lap to"),
                            SummaryText(*summary), QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("copySummary"));
            box.exec();
        });
}

void Form1::ExportList_Click()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export list"), QDir::home().filePath(u"logs.csv"_qs),
                                                      CsvFileFilter());
    if (path.isEmpty())
        return;
    QString error;
    // The table is built from shown_, the search layer, and not from logs_, so rows hidden by the
    // search are left out of the file.
    if (!WriteTextFile(path, CsvText(TableOf(*shown_, BestLapColumn)), &error))
        QMessageBox::warning(this, tr("Export list"), tr("The list could not be saved to %1:\n%2").arg(path, error));
}

// The checked rows shown, or else the selected ones (the highlighted one at least), as tab-separated
// text with a header row, in the order shown.
void Form1::CopyRows_Click()
{
    // Holds positions in the view, as TableOf expects for shown_, while the marks are looked up by
    // the model's row. If shown is {4, 0, 7} and the model's row 7 is checked, 2 is added.
    QList<int> rows;
    const std::vector<int> shown = shownRows();
    for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
        if (logs_->rows()[static_cast<std::size_t>(shown[static_cast<std::size_t>(row)])].checked)
            rows << row;
    }
    if (rows.isEmpty()) {
        for (const QModelIndex& selected : controls_.ListView1->selectionModel()->selectedRows(FileColumn))
            rows << selected.row();
        // The selection model promises no order for its rows, so they are sorted into the order
        // shown.
        std::sort(rows.begin(), rows.end());
    }
    // A row can be highlighted without being selected; it is the last resort before giving up.
    if (rows.isEmpty() && controls_.ListView1->currentIndex().isValid())
        rows << controls_.ListView1->currentIndex().row();
    if (rows.isEmpty())
        return;
    QApplication::clipboard()->setText(TabText(TableOf(*shown_, rows, BestLapColumn)));
}

}  // namespace lw
