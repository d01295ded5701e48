// The main window on the desktop: the log folder of the command line and the search for the
// game's logs when no log folder is set.
#include "test_form1_fixture.h"

#include "common/nativepath.h"
#include "scopedhome.h"

#include <QDir>
#include <QStatusBar>
#include <QTest>

namespace lw::test {
namespace {

// Ends the folder in a forward slash, the form in which these tests compare it with the window's
// folder and with the stored value.
QString WithSlash(const std::filesystem::path& folder)
{
    return QString::fromStdString(folder.string()) + QLatin1Char('/');
}

TEST_F(Form1Test, TheFolderOfTheCommandLineIsListedAtOnceAndNotStored)
{
    WriteSample(logs, "a.ld", "01/02/2024");
    WriteSample(logs, "b.ld", "02/02/2024");
    const TempFolder other;
    struct Case {
        bool changedInSettings;
        QString stored;
    };
    // An untouched run folder leaves the stored path as it was; a folder set in the window
    // afterwards replaces it on closing.
    const Case cases[] = {{false, QStringLiteral("/stored/logs/")}, {true, WithSlash(other.path())}};
    for (const Case& c : cases) {
        // SetUp clears the store once per test, not per case, so each round writes its own
        // starting value.
        WriteStore({{QStringLiteral("FileName"), QStringLiteral("/stored/logs/")}});
        {
            Form1 window;
            // No click on Load/Refresh follows: this call alone has to start the read that lists
            // both logs.
            window.useRunFolder(WithSlash(logs.path()));
            WaitForReads(window);
            EXPECT_EQ(List(window)->model()->rowCount(), 2);
            if (c.changedInSettings)
                window.folders.filename = WithSlash(other.path());
            window.close();
        }
        // Read only after the inner scope has closed and destroyed the window, so anything it
        // saves on the way out is counted.
        EXPECT_EQ(StoredValue(QStringLiteral("FileName")), c.stored);
    }
}

// However the command line ends the folder, the window (and Options) names it with one separator
// at its end.
TEST_F(Form1Test, TheFolderOfTheCommandLineIsNamedWithOneSeparatorAtItsEnd)
{
    WriteSample(logs, "a.ld", "01/02/2024");
    const QString folder = QDir::toNativeSeparators(FromNativePath(logs.path()));
    const QString named = folder + QDir::separator();
    // With "/" as the native separator, /tmp/x, /tmp/x/ and /tmp/x// must all become /tmp/x/, and
    // the last two spellings repeat earlier ones; with a backslash they test mixed endings.
    for (const QString& given : {folder, named, named + QDir::separator(), folder + QStringLiteral("/"), named + QStringLiteral("/")}) {
        Form1 window;
        window.useRunFolder(given);
        WaitForReads(window);
        EXPECT_EQ(window.folders.filename.toStdString(), named.toStdString()) << given.toStdString();
        EXPECT_EQ(List(window)->model()->rowCount(), 1) << given.toStdString();
    }
}

TEST_F(Form1Test, AnEmptyLogFolderIsFilledFromTheGamesPrefix)
{
    // Declared before the window, so it is destroyed after it.
    const ScopedHome home;
    const std::filesystem::path found = home.programs() / "GTR/UserData/Log";
    ScopedHome::Write(found / "Monza_1.ld");
    ScopedHome::Write(home.programs() / "MoTeC/MintWin.exe");

    Form1 window;
    window.findGamePlacesIfUnset();
    // The folder may be filled in after the call returns, hence the wait of up to 10 seconds; the
    // checks below need its result, so a timeout ends the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.folders.filename.isEmpty(); }, 10000));

    EXPECT_EQ(window.folders.filename, WithSlash(found));
    EXPECT_EQ(window.folders.Motecname, QString::fromStdString((home.programs() / "MoTeC/MintWin.exe").string()));
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("Press Load/Refresh to list the game logs found in %1").arg(WithSlash(found)));
    EXPECT_EQ(List(window)->model()->rowCount(), 0) << "the logs are listed by Load/Refresh";
}

}  // namespace
}  // namespace lw::test
