/*
 * Runs QtPickers with real Qt file dialogs on real folders and checks what the dialogs show, what
 * the calls return and what they leave behind. A picker call blocks until its dialog closes, so
 * each case first sets up a ModalAnswer that acts on the dialog from inside its event loop.
 * Whatever that answer reads goes into local variables, which are compared once the call has
 * returned.
 */
#include "settings/qtpickers.h"

#include "modalanswer.h"
#include "settings/pickerforms.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using lw::QtPickers;
using lw::test::ModalAnswer;

QString QPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// What the dialog's Open or Choose button does.
void Accept(QFileDialog* dialog)
{
    // QFileDialog declares accept() as protected, while in QDialog it is public. The call is
    // virtual, so QFileDialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
}

// Runs each test in a folder of its own and puts the current directory back afterwards.
class QtPickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(logs());
        QDir().mkpath(elsewhere());
        QFile program(QPath(folder_.path()) + QStringLiteral("/motec/MintWin.exe"));
        // QFile creates the file but not the folders above it, so the folder has to exist before
        // open().
        QDir().mkpath(QPath(folder_.path()) + QStringLiteral("/motec"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir::setCurrent(QPath(folder_.path())));
    }
    // TearDown runs before the members are destroyed, so the temporary folder is no longer the
    // current one when folder_ goes.
    void TearDown() override { QDir::setCurrent(startDirectory_); }

    QString root() const { return QPath(folder_.path()); }
    QString logs() const { return root() + QStringLiteral("/gtr logs"); }
    QString elsewhere() const { return root() + QStringLiteral("/elsewhere"); }
    QString program() const { return root() + QStringLiteral("/motec/MintWin.exe"); }

    // A native dialog would not be a QFileDialog widget that ModalAnswer could find and press
    // buttons in.
    QtPickers pickers_{QFileDialog::DontUseNativeDialog};

private:
    // Read while the fixture is constructed, before SetUp changes the current directory.
    QString startDirectory_ = QDir::currentPath();
    lw::test::TempFolder folder_;
};

TEST_F(QtPickersTest, FolderDialogOpensAtTheInitialFolderAndReturnsItWithoutSeparator)
{
    // A separator at the end of the initial folder must change neither where the dialog opens nor
    // what it returns.
    for (const QString& initial : {logs(), logs() + QLatin1Char('/')}) {
        QString openedAt;
        QString title;
        const ModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
            openedAt = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            Accept(dialog);
        });
        const QString result = pickers_.BrowseForFolder(nullptr, QStringLiteral("Motek datalog dir"), initial, 1);
        EXPECT_EQ(openedAt, logs());
        EXPECT_EQ(title, QStringLiteral("Motek datalog dir"));
        EXPECT_EQ(result, QDir::toNativeSeparators(logs()));
        EXPECT_EQ(pickers_.lastError().number, 0);
    }
}

TEST_F(QtPickersTest, FolderDialogReturnsTheChosenFolderAndARootWithItsSeparator)
{
    const std::pair<QString, QString> cases[] = {{elsewhere(), elsewhere()}, {QStringLiteral("/"), QStringLiteral("/")}};
    for (const auto& [chosen, result] : cases) {
        // Before C++20 a lambda cannot capture a structured binding directly, so the value is
        // copied under the same name.
        const ModalAnswer<QFileDialog> answer([chosen = chosen](QFileDialog* dialog) {
            // Leaves logs(), where the dialog opened, so the result has to come from the choice
            // and not from the initial folder.
            dialog->setDirectory(chosen);
            Accept(dialog);
        });
        EXPECT_EQ(pickers_.BrowseForFolder(nullptr, QStringLiteral("t"), logs(), 1), QDir::toNativeSeparators(result));
    }
}

// The folder's logs are listed greyed, so that the user sees the folder is the right one; they
// cannot be chosen, and other files are not listed.
TEST_F(QtPickersTest, FolderDialogShowsTheLogsOfAFolderGreyed)
{
    // Two logs whose extensions differ in case, a file of another kind and a subfolder. Opening
    // for writing creates each file, and the temporary QFile closes it at once.
    QFile(logs() + QStringLiteral("/race.ld")).open(QIODevice::WriteOnly);
    QFile(logs() + QStringLiteral("/QUALI.LD")).open(QIODevice::WriteOnly);
    QFile(logs() + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    QDir().mkpath(logs() + QStringLiteral("/older"));
    std::map<QString, bool> listed;  // name, whether it can be chosen
    const ModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // The dialog must be closed here too, or the picker call would never return. The list then
        // stays empty and fails the comparison below.
        if (view == nullptr) {
            dialog->reject();
            return;
        }
        // The dialog's model reads the folder in the background, so the three expected rows are
        // waited for, up to 5 seconds. Waiting handles events, but ModalAnswer has already stopped
        // its timer and does not call this answer again.
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) >= 3; }, 5000));
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            listed[index.data().toString()] = index.flags().testFlag(Qt::ItemIsEnabled);
        }
        dialog->reject();
    });
    pickers_.BrowseForFolder(nullptr, QStringLiteral("t"), logs(), 1);
    // A map compares names and states whatever order the view sorts them in.
    EXPECT_EQ(listed, (std::map<QString, bool>{{"older", true}, {"QUALI.LD", false}, {"race.ld", false}}));
}

TEST_F(QtPickersTest, CancelledFolderDialogGivesEmptyTextAndTheCancellationStatus)
{
    const ModalAnswer<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(pickers_.BrowseForFolder(nullptr, QStringLiteral("t"), QString(), 1).isEmpty());
    // Shows that the empty text came from a dialog that was opened and cancelled.
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(pickers_.lastError(), lw::CancelledBrowseStatus());
    EXPECT_EQ(pickers_.lastError().number, 32755);
}

TEST_F(QtPickersTest, OpenFileDialogShowsTheFilterAndReturnsTheRawBuffer)
{
    // The filters are held by the picker and not passed to ShowOpenFile, so they must be set
    // before the call.
    pickers_.ClearFileFilter();
    pickers_.AddFileFilter(QStringLiteral("MintWin exe file"), QStringLiteral("*.exe"));
    QString filter;
    QString title;
    const ModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
        filter = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        dialog->selectFile(program());
        Accept(dialog);
    });
    QString fileTitle;
    const QString buffer = pickers_.ShowOpenFile(nullptr, QString(), QStringLiteral("*.exe"), root(),
                                                 QStringLiteral("exe file"), true, &fileTitle);
    EXPECT_EQ(filter, QStringLiteral("MintWin exe file (*.exe)"));
    EXPECT_EQ(title, QStringLiteral("exe file"));
    // The buffer comes back with its NULs and padding; cleaning it is left to the caller.
    EXPECT_TRUE(buffer.contains(QChar(u'\0')));
    EXPECT_EQ(lw::CleanPickerResult(buffer), QDir::toNativeSeparators(program()));
    EXPECT_EQ(lw::CleanPickerResult(fileTitle), QStringLiteral("MintWin.exe"));
}

TEST_F(QtPickersTest, CancelledOpenFileDialogGivesEmptyResultAndTitle)
{
    const ModalAnswer<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
    // Filled beforehand, so that an empty title afterwards proves that cancelling cleared it.
    QString fileTitle = QStringLiteral("left over");
    EXPECT_TRUE(pickers_.ShowOpenFile(nullptr, QString(), QStringLiteral("*.exe"), root(), QStringLiteral("exe file"),
                                      true, &fileTitle)
                    .isEmpty());
    EXPECT_TRUE(fileTitle.isEmpty());
}

// Windows' open-file dialog moves the current directory to the chosen file's folder; the answer
// here does the same, and both pickers must put it back.
TEST_F(QtPickersTest, BothPickersLeaveTheCurrentDirectoryAsTheyFoundIt)
{
    // Taken from the system and not from root(), since the two may spell the same folder
    // differently, for example when a symbolic link is involved.
    const QString before = QDir::currentPath();
    {
        const ModalAnswer<QFileDialog> answer([this](QFileDialog* dialog) {
            QDir::setCurrent(elsewhere());
            dialog->setDirectory(elsewhere());
            Accept(dialog);
        });
        // A result that is not empty shows that the dialog was accepted, so the directory is
        // checked after a real choice.
        EXPECT_FALSE(pickers_.BrowseForFolder(nullptr, QStringLiteral("t"), logs(), 1).isEmpty());
    }
    EXPECT_EQ(QDir::currentPath(), before);
    {
        const ModalAnswer<QFileDialog> answer([this](QFileDialog* dialog) {
            QDir::setCurrent(elsewhere());
            dialog->selectFile(program());
            Accept(dialog);
        });
        QString fileTitle;
        EXPECT_FALSE(pickers_.ShowOpenFile(nullptr, QString(), QStringLiteral("*.exe"), elsewhere(),
                                           QStringLiteral("exe file"), true, &fileTitle)
                         .isEmpty());
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

}  // namespace
