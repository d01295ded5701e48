/*
 * Checks how settings travel between a Lapwarden.conf file and the settings structs, in both
 * directions. freshStore() points QSettings at an unused folder, writeConf() or a store fills the
 * file, and load() reads it back as structs. Where the exact spelling on disk matters, confLines()
 * and settingsSection() read the raw text instead. The path has to be set before a store is
 * constructed, and a writing store has to be gone before the raw file is read.
 */
#include "settings/settingsstore.h"

#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lw::AppSettings;
using lw::FolderSettings;
using lw::LayoutSettings;
using lw::LoadAppSettings;
using lw::SaveAppSettings;
using lw::SettingsStore;

// Each test, and each case of a table, gets a store file of its own in a fresh folder: QSettings
// keeps the files it has read in a cache that a file rewritten behind its back could outlive.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { freshStore(); }

    // The folder is only named here, not created, so it stays absent until something is written.
    // The number rises before use, giving store1, store2 and so on within one test.
    void freshStore()
    {
        storeFolder_ = folder_.qpath() + QStringLiteral("/store%1").arg(++stores_);
        // This setting is process-wide and reaches only QSettings objects constructed afterwards,
        // so no store may be kept across a call.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, storeFolder_);
    }

    // QSettings derives this path from the organisation and application names, so it has to match
    // the names the store opens with.
    QString confPath() const { return storeFolder_ + QStringLiteral("/Lapwarden/Lapwarden.conf"); }

    // Puts the bytes down as they are, past QSettings, so that a test can use spellings and values
    // that a save would not produce. It returns void because ASSERT_TRUE needs that, and a failed
    // assertion leaves only this helper, not the calling test.
    void writeConf(const QByteArray& text) const
    {
        // QFile creates the file but not the folders above it.
        QDir().mkpath(storeFolder_ + QStringLiteral("/Lapwarden"));
        QFile file(confPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A file that is missing gives an empty list, the same as an empty one.
    QStringList confLines() const
    {
        QFile file(confPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The raw key=value lines of the file's [Settings] section.
    QMap<QString, QString> settingsSection() const
    {
        // The map sorts its keys, which the comparison of a whole key list relies on, and a
        // repeated key would keep only its last value.
        QMap<QString, QString> keys;
        bool inSection = false;
        for (const QString& line : confLines()) {
            if (line.startsWith(QLatin1Char('['))) {
                // The comparison is exact, so keys under a section spelled [settings] are not
                // collected.
                inSection = line == QStringLiteral("[Settings]");
                continue;
            }
            // The first equals sign splits the line, so a value may hold more of them:
            // "MainLeft=-15" splits at 8 into "MainLeft" and "-15". Lines with no sign, or with
            // nothing before it, are dropped.
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (inSection && equals > 0)
                keys.insert(line.left(equals), line.mid(equals + 1));
        }
        return keys;
    }

    static AppSettings load()
    {
        const SettingsStore store;
        return LoadAppSettings(store);
    }

    // Writes through a store of its own, so that the file is complete when it returns.
    static void save(const LayoutSettings& layout, const FolderSettings& folders, bool minimized)
    {
        SettingsStore store;
        SaveAppSettings(store, layout, folders, minimized);
    }

private:
    // Owns the folder that holds all stores of one test; they are removed with it when the fixture
    // is destroyed.
    struct Folder : lw::test::TempFolder {
        QString qpath() const { return QString::fromStdString(path().string()); }
    } folder_;
    QString storeFolder_;
    int stores_ = 0;
};

TEST_F(SettingsStoreTest, EmptyStoreGivesDefaultsAndCreatesNothing)
{
    const AppSettings settings = load();
    EXPECT_FALSE(settings.layout.has_value());
    EXPECT_EQ(settings.folders.CopyLogFlag, 0);
    EXPECT_TRUE(settings.folders.CopyDirName.isEmpty());
    EXPECT_TRUE(settings.folders.filename.isEmpty());
    EXPECT_TRUE(settings.folders.Motecname.isEmpty());
    {
        // The block closes the store before the file is looked for, since QSettings may write as
        // late as its destruction.
        const SettingsStore store;
        EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("FileName"), QStringLiteral("none")),
                  QStringLiteral("none"));
    }
    EXPECT_FALSE(QFile::exists(confPath()));
}

// The markers are compared as numbers, so "1.0" with "8.0" counts as 1 with 8. The folder keys do
// not depend on them: FileName is read even when the layout is refused.
TEST_F(SettingsStoreTest, LayoutIsReadOnlyWhenBothMarkersConvertToTheCurrentOnes)
{
    struct Case {
        const char* firstRun;
        const char* version;
        bool layoutRead;
    };
    const Case cases[] = {
        {"1", "8", true},     {"1.0", "8.0", true}, {" 1", "08", true},   {"1", "7", false},
        {"0", "8", false},    {"2", "8", false},    {"yes", "8", false},  {"1", "", false},
    };
    for (const Case& c : cases) {
        freshStore();
        writeConf(QByteArray("[Settings]\nFirstRun=") + c.firstRun + "\nVersion=" + c.version +
                  "\nMainLeft=2000\nFileName=/logs/\n");
        const AppSettings settings = load();
        SCOPED_TRACE(std::string(c.firstRun) + " / " + c.version);
        // Has to stop the test on a mismatch, because the next check dereferences the optional.
        ASSERT_EQ(settings.layout.has_value(), c.layoutRead);
        if (c.layoutRead) {
            EXPECT_EQ(settings.layout->MainLeft, 2000.0f);
        }
        EXPECT_EQ(settings.folders.filename, QStringLiteral("/logs/"));
    }
}

// Each key is judged alone, so one bad value does not cost the others. Key numbers start at 1 and
// array indexes at 0: lw1c3 lands in lw1c[2] and lw1c9 in lw1c[8], while lw4c1 is a member of its
// own.
TEST_F(SettingsStoreTest, StoredLayoutKeysAreRestoredAndMissingOrBadOnesTakeTheirDefaults)
{
    writeConf("[Settings]\nFirstRun=1\nVersion=8\n"
              "MainLeft=-120\nMainTop=abc\nMainWidth=9000.5\nlw1c3=1500\nlw1c9=nan\nlw4c1=2222\n"
              "picSplitter=7000\nlw2l=1e40\n");
    const AppSettings settings = load();
    ASSERT_TRUE(settings.layout.has_value());
    const LayoutSettings& layout = *settings.layout;
    // Comparing with a default-constructed struct keeps the test valid when a default changes.
    const LayoutSettings defaults;
    EXPECT_EQ(layout.MainLeft, -120.0f);
    EXPECT_EQ(layout.MainTop, defaults.MainTop);  // not a number
    EXPECT_EQ(layout.MainWidth, 9000.5f);
    EXPECT_EQ(layout.MainHeight, defaults.MainHeight);  // missing
    EXPECT_EQ(layout.lw2l, defaults.lw2l);  // beyond single precision
    EXPECT_EQ(layout.picSplitter, 7000.0f);
    EXPECT_EQ(layout.lw1c[2], 1500.0f);
    // The stored text is "nan", which would convert to a float but compare unequal to everything.
    EXPECT_EQ(layout.lw1c[8], defaults.lw1c[8]);
    EXPECT_EQ(layout.lw1c[0], defaults.lw1c[0]);
    EXPECT_EQ(layout.lw4c1, 2222.0f);
}

// Values out of range stop at the nearest limit instead of wrapping: 40000 gives 32767, where a
// plain 16-bit cast would give -25536. Fractions are rounded, so 2.6 gives 3, and text that is no
// number gives 0.
TEST_F(SettingsStoreTest, CopyLogFileBecomesASixteenBitNumber)
{
    struct Case {
        const char* stored;
        qint16 flag;
    };
    const Case cases[] = {{"1", 1},           {"-1", -1},          {"0", 0},    {"40000", 32767},
                          {"-40000", -32768}, {"32767", 32767},    {"abc", 0},  {"", 0},
                          {"2.6", 3},         {"1e9", 32767}};
    for (const Case& c : cases) {
        freshStore();
        writeConf(QByteArray("[Settings]\nCopyLogFile=") + c.stored + "\n");
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(load().folders.CopyLogFlag, c.flag);
    }
}

TEST_F(SettingsStoreTest, DeletePermanentlyIsReadAsANumberAndSavedAsWritten)
{
    struct Case {
        const char* conf;
        qint16 flag;
    };
    const Case cases[] = {{"", 0}, {"DeletePermanently=1\n", 1}, {"deletepermanently=1\n", 1},
                          {"DeletePermanently=0\n", 0}, {"DeletePermanently=yes\n", 0}};
    for (const Case& c : cases) {
        freshStore();
        writeConf(QByteArray("[Settings]\n") + c.conf);
        SCOPED_TRACE(c.conf);
        EXPECT_EQ(load().folders.DeletePermanently, c.flag);
    }
    // The store still holds "yes" from the last case, so this save also shows that an old value is
    // replaced. A minimised save is enough, as it writes the folder keys too.
    FolderSettings folders;
    folders.DeletePermanently = 1;
    save(LayoutSettings{}, folders, true);
    EXPECT_EQ(settingsSection().value("DeletePermanently"), QStringLiteral("1"));
    EXPECT_EQ(load().folders.DeletePermanently, 1);
}

// QSettings reads an unquoted comma of a hand-edited file as a list separator.
TEST_F(SettingsStoreTest, HandEditedValuesWithUnquotedCommasKeepTheirText)
{
    // Taken as a list, the first value would fall apart into "/data/GTR" and "season 2/", and the
    // space after the comma would be lost.
    writeConf("[Settings]\nFileName=/data/GTR, season 2/\nMotecPath=/opt/MoTeC, i2/MintWin.exe\n");
    const FolderSettings folders = load().folders;
    EXPECT_EQ(folders.filename, QStringLiteral("/data/GTR, season 2/"));
    EXPECT_EQ(folders.Motecname, QStringLiteral("/opt/MoTeC, i2/MintWin.exe"));
}

TEST_F(SettingsStoreTest, NamesInAnotherCaseAreFoundAndReplacedInsteadOfDoubled)
{
    writeConf("[settings]\ncopylogdir=/motec/\nFILENAME=/gtr/\nmotecpath=/opt/MintWin.exe\ncopylogfile=1\n");
    EXPECT_EQ(load().folders.CopyDirName, QStringLiteral("/motec/"));
    EXPECT_EQ(load().folders.filename, QStringLiteral("/gtr/"));
    EXPECT_EQ(load().folders.CopyLogFlag, 1);

    save(LayoutSettings{}, FolderSettings{0, QStringLiteral("/copy/"), QStringLiteral("/logs/"), QString()}, true);

    // The raw lines are used because settingsSection() would miss a leftover [settings] section.
    // An old spelling kept beside the new one would raise a count below to 2.
    const QStringList lines = confLines();
    EXPECT_EQ(lines.filter(QStringLiteral("copylogdir="), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("filename="), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("[settings]"), Qt::CaseInsensitive).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("CopyLogDir=/copy/")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FileName=/logs/")));
    EXPECT_EQ(load().folders.CopyDirName, QStringLiteral("/copy/"));
}

// Fractions are rounded on saving: 1000.4 becomes 1000, 11115.6 becomes 11116 and 6839.5 becomes
// 6840.
TEST_F(SettingsStoreTest, SaveWritesAllKeysInWholeTwipsAndPlainDigits)
{
    LayoutSettings layout;
    layout.MainLeft = -15.0f;
    layout.MainTop = 1000.4f;
    layout.MainWidth = 11115.6f;
    layout.picSplitter = 6839.5f;
    layout.lw1c[8] = 0.0f;
    layout.lw4c1 = 1234.0f;
    save(layout, FolderSettings{-1, QStringLiteral("/copy/"), QStringLiteral("/logs/"), QStringLiteral("/m.exe")},
         false);

    const QMap<QString, QString> keys = settingsSection();
    // Seven folder keys and 29 that a minimised save leaves out; a key added to the save changes
    // this number.
    EXPECT_EQ(keys.size(), 36);
    // A selection of the 36 keys. MainHeight, lw1c1 and lw3h were not set above, so they show the
    // defaults being written as well.
    const QMap<QString, QString> expected{
        {"FirstRun", "1"},       {"Version", "8"},       {"MainLeft", "-15"},    {"MainTop", "1000"},
        {"MainWidth", "11116"},  {"MainHeight", "6500"}, {"picSplitter", "6840"}, {"lw1c9", "0"},
        {"lw1c1", "1015"},       {"lw4c1", "1234"},      {"lw3h", "2895"},       {"CopyLogFile", "-1"},
        {"CopyLogDir", "/copy/"}, {"FileName", "/logs/"}, {"MotecPath", "/m.exe"}, {"DeletePermanently", "0"},
        {"DateOrder", "0"}, {"FollowLogFolder", "1"}, {"MainMaximized", "0"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(keys.value(it.key()), it.value()) << it.key().toStdString();

    const AppSettings reloaded = load();
    ASSERT_TRUE(reloaded.layout.has_value());
    // The fraction of 11115.6 is gone for good after one save.
    EXPECT_EQ(reloaded.layout->MainWidth, 11116.0f);
    EXPECT_EQ(reloaded.folders.CopyLogFlag, -1);
}

// The two saves differ in MainLeft, so finding 300 rather than 5000 proves that the second one
// left the layout alone.
TEST_F(SettingsStoreTest, MinimizedSaveWritesOnlyTheFolderKeysAndKeepsTheStoredLayout)
{
    LayoutSettings stored;
    stored.MainLeft = 300.0f;
    save(stored, FolderSettings{}, false);

    LayoutSettings other;
    other.MainLeft = 5000.0f;
    save(other, FolderSettings{1, QStringLiteral("/c/"), QStringLiteral("/l/"), QStringLiteral("/p")}, true);

    const AppSettings settings = load();
    ASSERT_TRUE(settings.layout.has_value());
    EXPECT_EQ(settings.layout->MainLeft, 300.0f);
    EXPECT_EQ(settings.folders.filename, QStringLiteral("/l/"));
    EXPECT_EQ(settings.folders.CopyLogFlag, 1);
}

TEST_F(SettingsStoreTest, MinimizedSaveIntoAnEmptyStoreWritesTheSevenFolderKeys)
{
    save(LayoutSettings{}, FolderSettings{}, true);
    const QMap<QString, QString> keys = settingsSection();
    EXPECT_EQ(keys.keys(), (QStringList{"CopyLogDir", "CopyLogFile", "DateOrder", "DeletePermanently", "FileName",
                                        "FollowLogFolder", "MotecPath"}));
    EXPECT_EQ(keys.value("CopyLogFile"), QStringLiteral("0"));
    // Without FirstRun and Version in the file, no layout is reported.
    EXPECT_FALSE(load().layout.has_value());
}

// Only 1 opens the window maximised; the key belongs to the layout, which a minimised close keeps.
// Written and read through the store alone, so that the registry holds it as the file does.
TEST_F(SettingsStoreTest, MainMaximizedIsOneOrNormal)
{
    // The fallback "none" tells a missing key from an empty one.
    const auto stored = [] { return SettingsStore().ReadSetting(lw::SettingsSection, "MainMaximized", "none"); };
    const std::pair<const char*, bool> cases[] = {{"1", true},  {"1.0", true}, {"0", false},  {"2", false},
                                                  {"-1", false}, {"yes", false}, {"", false}, {"nan", false}};
    for (const auto& [text, maximized] : cases) {
        {
            SettingsStore store;
            // Both markers are needed, or load() would return no layout to check.
            store.WriteSetting(lw::SettingsSection, QStringLiteral("FirstRun"), QStringLiteral("1"));
            store.WriteSetting(lw::SettingsSection, QStringLiteral("Version"), QStringLiteral("8"));
            store.WriteSetting(lw::SettingsSection, QStringLiteral("mainmaximized"), QString::fromUtf8(text));
        }
        const AppSettings settings = load();
        ASSERT_TRUE(settings.layout.has_value()) << text;
        EXPECT_EQ(settings.layout->MainMaximized, maximized) << text;
    }

    LayoutSettings layout;
    layout.MainMaximized = true;
    save(layout, FolderSettings{}, false);
    EXPECT_EQ(stored(), QStringLiteral("1"));
    // This layout has MainMaximized false, so a stored 1 afterwards can only come from the save
    // before it.
    save(LayoutSettings{}, FolderSettings{}, true);
    EXPECT_EQ(stored(), QStringLiteral("1")) << "a minimised close keeps the layout";
    ASSERT_TRUE(load().layout.has_value());
    EXPECT_TRUE(load().layout->MainMaximized);
    save(LayoutSettings{}, FolderSettings{}, false);
    EXPECT_EQ(stored(), QStringLiteral("0"));
    EXPECT_FALSE(load().layout->MainMaximized);
}

// On by default; 0 alone turns it off, a text that is no number is the default.
TEST_F(SettingsStoreTest, FollowLogFolderIsOnUnlessTheKeySaysZero)
{
    // Has to come before the loop, which writes the key into this same store.
    EXPECT_EQ(load().folders.FollowLogFolder, 1) << "no key";
    const std::pair<const char*, qint16> cases[] = {{"0", 0}, {"1", 1}, {"2", 1}, {"off", 1}, {"", 1}, {"0.0", 0}};
    for (const auto& [text, follow] : cases) {
        SettingsStore store;
        store.WriteSetting(lw::SettingsSection, QStringLiteral("followlogfolder"), QString::fromUtf8(text));
        // The writing store is still open here; QSettings objects on the same file in one process
        // see each other's changes at once.
        EXPECT_EQ(load().folders.FollowLogFolder, follow) << text;
    }
    FolderSettings folders;
    folders.FollowLogFolder = 0;
    save(LayoutSettings{}, folders, true);
    EXPECT_EQ(settingsSection().value("FollowLogFolder"), QStringLiteral("0"));
    EXPECT_EQ(load().folders.FollowLogFolder, 0);
}

// 0 Automatic, 1 day first, 2 month first; the key in any letter case, anything else Automatic.
TEST_F(SettingsStoreTest, DateOrderIsReadAsOneOfItsThreeChoices)
{
    // Numbers outside 0 to 2 fall back to 0 rather than to the nearest choice: 3 gives 0, not 2.
    const std::pair<const char*, qint16> cases[] = {{"1", 1}, {"2", 2}, {"0", 0}, {"3", 0}, {"-1", 0},
                                                    {"month", 0}, {"", 0}, {"2.0", 2}};
    for (const auto& [text, order] : cases) {
        SettingsStore store;
        store.WriteSetting(lw::SettingsSection, QStringLiteral("dateorder"), QString::fromUtf8(text));
        EXPECT_EQ(load().folders.DatesInLogs, order) << text;
    }
    FolderSettings folders;
    folders.DatesInLogs = 2;
    save(LayoutSettings{}, folders, true);
    EXPECT_EQ(settingsSection().value("DateOrder"), QStringLiteral("2"));
    // The loop wrote the key in lower case, and the save has to replace that spelling.
    EXPECT_FALSE(settingsSection().contains("dateorder"));
    EXPECT_EQ(load().folders.DatesInLogs, 2);
}

TEST_F(SettingsStoreTest, TextValuesRoundTrip)
{
    // Backslashes, equals signs, commas, semicolons, quotes, outer spaces and non-ASCII letters
    // all need quoting or escaping somewhere in an INI file.
    const QString texts[] = {
        QStringLiteral("C:\\Program Files\\MoTeC\\i2\\MintWin.exe"),
        QStringLiteral("/home/renée/GTR logs = old/"),
        QStringLiteral("a, b; c \"quoted\" #not a comment"),
        QStringLiteral("  padded  "),
        QStringLiteral("\u65e5\u672c/\u30ed\u30b0/"),
    };
    for (const QString& text : texts) {
        save(LayoutSettings{}, FolderSettings{0, text, text, text}, true);
        const FolderSettings folders = load().folders;
        EXPECT_EQ(folders.filename, text);
        EXPECT_EQ(folders.Motecname, text);
        EXPECT_EQ(folders.CopyDirName, text);
    }
}

}  // namespace
