// The Settings dialog's "Find": the finder over a fake home fills the two text boxes, or says
// that nothing was found and leaves them.
#include "settings/frmoptions.h"

#include "settings/pickers.h"
#include "scopedhome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lw::test::ScopedHome;

// Answers each chooser with an empty string and opens no window, so no test can block on a file
// dialog.
class NoPickers : public lw::Pickers {
public:
    QString BrowseForFolder(QWidget*, const QString&, const QString&, int) override { return {}; }
    void ClearFileFilter() override {}
    void AddFileFilter(const QString&, const QString&) override {}
    QString ShowOpenFile(QWidget*, const QString&, const QString&, const QString&, const QString&, bool,
                         QString*) override
    {
        return {};
    }
};

// Looks a widget up by object name and type, at any depth in the dialog. A wrong name or type
// gives null and a failure that tells which name was sought; ASSERT cannot be used in a function
// that returns a value.
template <typename Control>
Control* Find(const QWidget& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QString Native(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

TEST(FindButton, FillsTheTwoTextBoxesOrSaysThatNothingWasFound)
{
    struct Case {
        bool gameInstalled;
        QString folderAfter, programAfter, message;
    };
    const ScopedHome home;
    // The log folder is expected with a closing slash, which the path itself does not carry.
    const QString logs = Native(home.programs() / "GTR/UserData/Log") + QLatin1Char('/');
    const QString program = Native(home.programs() / "MoTeC/Interpreter/MintWin.exe");
    // The order matters: both cases share one home, and the files written for the second stay
    // there, so the case that finds nothing must run first.
    const Case cases[] = {
        {false, QStringLiteral("/gtr/logs/"), QStringLiteral("/opt/MintWin.exe"),
         QStringLiteral("Nothing found: no game logs and no MintWin.exe in the Wine, Proton, Lutris or Bottles "
                        "prefixes.")},
        {true, logs, program, QStringLiteral("Found the game's logs and the Interpreter.")},
    };
    for (const Case& c : cases) {
        if (c.gameInstalled) {
            ScopedHome::Write(home.programs() / "GTR/UserData/Log/Monza_1.ld");
            ScopedHome::Write(home.programs() / "MoTeC/Interpreter/MintWin.exe");
        }
        // Made anew for each case, so that the second also starts from the old folder and program
        // and shows that both were replaced.
        lw::FolderSettings values{0, QString(), QStringLiteral("/gtr/logs/"), QStringLiteral("/opt/MintWin.exe")};
        NoPickers pickers;
        lw::frmOptions dialog(values, pickers, nullptr);
        QSignalSpy browsed(&dialog, &lw::frmOptions::logFolderBrowsed);
        auto* find = Find<QPushButton>(dialog, "Find");
        ASSERT_EQ(find->text(), QStringLiteral("Find"));
        EXPECT_EQ(find->accessibleName(), QStringLiteral("Find"));

        QTest::mouseClick(find, Qt::LeftButton);
        // The button is disabled while the search runs and enabled again when it ends, which is
        // the only sign of completion the test waits for. qWaitFor keeps the event loop running
        // meanwhile, so the result can reach the dialog.
        EXPECT_FALSE(find->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([find] { return find->isEnabled(); }, 10000));

        EXPECT_EQ(Find<QLineEdit>(dialog, "filename")->text(), c.folderAfter);
        EXPECT_EQ(Find<QLineEdit>(dialog, "MotecPath")->text(), c.programAfter);
        EXPECT_EQ(Find<QLabel>(dialog, "FindResult")->text(), c.message);
        // Filling the folder box announces the new folder once; a search that finds nothing must
        // announce none.
        EXPECT_EQ(browsed.count(), c.gameInstalled ? 1 : 0);
        EXPECT_EQ(values.filename, QStringLiteral("/gtr/logs/")) << "only OK writes the values back";
    }
}

// Assetto Corsa Competizione's logs are offered beside the game's: "Use ACC's logs" takes them
// into the log folder box.
TEST(FindButton, OffersAccsLogsBesideTheGames)
{
    const ScopedHome home;
    const auto acc = home.path() / ".wine/drive_c/users/player/Documents/Assetto Corsa Competizione/MoTeC";
    ScopedHome::Write(acc / "Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld");
    // No MintWin.exe is written in this home, so the message below names the two log folders and
    // no Interpreter.
    ScopedHome::Write(home.programs() / "GTR/UserData/Log/Monza_1.ld");
    lw::FolderSettings values{0, QString(), QStringLiteral("/gtr/logs/"), QStringLiteral("/opt/MintWin.exe")};
    NoPickers pickers;
    lw::frmOptions dialog(values, pickers, nullptr);
    // isVisible is false for a child of a window that was never shown, so the check on the ACC
    // button needs the dialog on screen.
    dialog.show();
    auto* find = Find<QPushButton>(dialog, "Find");
    QTest::mouseClick(find, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([find] { return find->isEnabled(); }, 10000));

    auto* filename = Find<QLineEdit>(dialog, "filename");
    // With both kinds of log present, the game's folder fills the box; ACC's waits for its own
    // button.
    EXPECT_EQ(filename->text(), Native(home.programs() / "GTR/UserData/Log") + QLatin1Char('/'));
    EXPECT_EQ(Find<QLabel>(dialog, "FindResult")->text(), QStringLiteral("Found the game's logs and ACC's logs."));
    auto* useAcc = Find<QPushButton>(dialog, "UseAccLogs");
    ASSERT_TRUE(useAcc->isVisible());
    EXPECT_EQ(useAcc->text(), QStringLiteral("Use ACC's logs"));
    // Created only after the search, whose own announcement would otherwise be counted too and
    // make two.
    QSignalSpy browsed(&dialog, &lw::frmOptions::logFolderBrowsed);
    QTest::mouseClick(useAcc, Qt::LeftButton);
    EXPECT_EQ(filename->text(), Native(acc) + QLatin1Char('/'));
    EXPECT_EQ(browsed.count(), 1);
}

}  // namespace
