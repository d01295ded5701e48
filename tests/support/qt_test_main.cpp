// main() of the widget tests: windows on the offscreen platform, settings in a temporary folder
// that no user setting shares, a home, a data and a runtime folder of their own (so that a delete
// goes to a trash of the tests' own, on the same device as their logs, and no journal of the
// user's own is replayed), and one QApplication for the whole run.
#include "common/englishplurals.h"
#include "tempfolder.h"

#include <QApplication>
#include <QSettings>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <filesystem>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    lw::test::TempFolder config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.path().string()));
    lw::test::TempFolder home;
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    // Qt's trash is made inside the data folder only when that folder is already there.
    const auto data = home.path() / ".local" / "share";
    std::filesystem::create_directories(data);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
    // A runtime folder of the run's own, as a session has one: without it Qt falls back to one
    // fixed folder in /tmp that every test program of every build shares.
    lw::test::TempFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    lw::InstallEnglishPlurals(app);
    return RUN_ALL_TESTS();
}
