/*
 * Checks, without opening a dialog, the text forms in which picker results are passed on and the
 * list of file filters. A chosen path is packed into a padded buffer and cleaning gets it out
 * again, so several cases run the two as a round trip. Most expected paths are written with '/'
 * and converted before the comparison, because the results use the system's separators.
 */
#include "settings/filefilterlist.h"
#include "settings/pickerforms.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QChar Nul(u'\0');

TEST(PickerFormsTest, CleaningTurnsNulIntoSpaceAndTrimsSpaces)
{
    // NULs turn into spaces before the ends are trimmed, so three NULs give an empty text. Only
    // spaces are trimmed: the tabs in the last case stay, which QString::trimmed() would remove.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("  /a b/c  "), QStringLiteral("/a b/c")},
        {QStringLiteral("/x") + Nul + QStringLiteral("   ") + Nul + Nul, QStringLiteral("/x")},
        {QString(3, Nul), QString()},
        {QStringLiteral("\t/tab\t"), QStringLiteral("\t/tab\t")},
    };
    for (const auto& [raw, cleaned] : cases)
        EXPECT_EQ(lw::CleanPickerResult(raw), cleaned) << raw.toStdString();
}

TEST(PickerFormsTest, FolderResultHasNoTrailingSeparatorButARootKeepsItsOwn)
{
    // A root keeps its separator because the path would mean something else without it: on Windows
    // "C:" is the current folder of that drive, not its root.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/home/user/logs/"), QStringLiteral("/home/user/logs")},
        {QStringLiteral("/home/user/logs"), QStringLiteral("/home/user/logs")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("C:/"), QStringLiteral("C:/")},
        {QStringLiteral("C:/GTR/UserData/Log/"), QStringLiteral("C:/GTR/UserData/Log")},
        {QString(), QString()},
    };
    for (const auto& [chosen, result] : cases)
        EXPECT_EQ(lw::FolderResultForm(chosen), QDir::toNativeSeparators(result)) << chosen.toStdString();
}

TEST(PickerFormsTest, FileBufferHoldsThePathANulAndTheUntouchedPadding)
{
    const QString path = QStringLiteral("/opt/motec/MintWin.exe");
    const QString buffer = lw::OpenFileBuffer(QString(), {path});
    // With no initial file name the buffer has 1026 characters. "start.exe" adds its nine, giving
    // 1035, although the chosen path is the same.
    ASSERT_EQ(buffer.size(), 1026);
    EXPECT_TRUE(buffer.startsWith(QDir::toNativeSeparators(path) + Nul + QLatin1Char(' ')));
    EXPECT_TRUE(buffer.endsWith(QStringLiteral(" ") + Nul + Nul));
    EXPECT_EQ(lw::CleanPickerResult(buffer), QDir::toNativeSeparators(path));
    EXPECT_EQ(lw::OpenFileBuffer(QStringLiteral("start.exe"), {path}).size(), 1026 + 9);
    // No chosen file gives an empty text, not a buffer of padding.
    EXPECT_TRUE(lw::OpenFileBuffer(QString(), {}).isEmpty());

    const QString title = lw::FileTitleBuffer(QStringLiteral("MintWin.exe"));
    ASSERT_EQ(title.size(), 515);
    EXPECT_TRUE(title.startsWith(QStringLiteral("MintWin.exe") + Nul));
    EXPECT_EQ(lw::CleanPickerResult(title), QStringLiteral("MintWin.exe"));
}

TEST(PickerFormsTest, LongPathsAreKeptWhole)
{
    // 1 + 2000 + 12 = 2013 characters, well over the usual 1026, so the buffer has to grow rather
    // than cut the path.
    const QString path = QStringLiteral("/") + QString(2000, QLatin1Char('d')) + QStringLiteral("/MintWin.exe");
    EXPECT_EQ(lw::CleanPickerResult(lw::OpenFileBuffer(QString(), {path})), path);
}

TEST(PickerFormsTest, SeveralFilesGiveTheFolderAndEachName)
{
    // Several files are written as the folder once, then each bare name, all ended by a NUL, with
    // one more NUL to close the list.
    const QString buffer = lw::OpenFileBuffer(QString(), {QStringLiteral("/d/a.exe"), QStringLiteral("/d/b.exe")});
    const QString expected = QDir::toNativeSeparators(QStringLiteral("/d")) + Nul + QStringLiteral("a.exe") + Nul +
                             QStringLiteral("b.exe") + Nul + Nul;
    EXPECT_TRUE(buffer.startsWith(expected));
}

TEST(PickerFormsTest, DefaultSuffixIsThePlainExtensionOfThePattern)
{
    // "*.*" and a list of patterns give no suffix, since neither names one single extension.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("*.exe"), QStringLiteral("exe")}, {QStringLiteral("exe"), QStringLiteral("exe")},
        {QStringLiteral(".ld"), QStringLiteral("ld")},    {QStringLiteral("*.*"), QString()},
        {QStringLiteral("*.exe;*.com"), QString()},       {QString(), QString()},
    };
    for (const auto& [pattern, suffix] : cases)
        EXPECT_EQ(lw::DefaultSuffix(pattern), suffix) << pattern.toStdString();
}

TEST(FileFilterListTest, NewestPairComesFirstAndIndexTwoPointsAtTheOneBefore)
{
    lw::FileFilterList filters;
    EXPECT_TRUE(filters.nameFilters().isEmpty());
    EXPECT_TRUE(filters.nameFilterAt(2).isEmpty());

    filters.add(QStringLiteral("MintWin exe file"), QStringLiteral("*.exe"));
    EXPECT_EQ(filters.nameFilters(), QStringList{QStringLiteral("MintWin exe file (*.exe)")});
    EXPECT_EQ(filters.nameFilterAt(2), QStringLiteral("MintWin exe file (*.exe)"));

    // The ';' between the patterns becomes a blank, which is how Qt separates patterns inside a
    // name filter.
    filters.add(QStringLiteral("Programs"), QStringLiteral("*.exe;*.com"));
    EXPECT_EQ(filters.nameFilters(),
              (QStringList{QStringLiteral("Programs (*.exe *.com)"), QStringLiteral("MintWin exe file (*.exe)")}));
    // "Programs" went in at the front, so index 2 now means the older filter behind it. With one
    // filter in the list, index 2 gave that one.
    EXPECT_EQ(filters.nameFilterAt(2), QStringLiteral("MintWin exe file (*.exe)"));

    filters.clear();
    EXPECT_TRUE(filters.nameFilters().isEmpty());
}

}  // namespace
