// A folder as the settings hold it: native separators and exactly one at its end.
#include "common/folderpath.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FolderCase {
    QString given;
    QString held;  // written with '/', compared in the system's separators
};

TEST(FolderWithSeparator, EndsWithExactlyOneSeparator)
{
    // An empty folder stays empty and "/" is not doubled, while "/logs/./GTR" shows that the path
    // is also cleaned, not just given a separator.
    std::vector<FolderCase> cases{
        {QStringLiteral("/logs/GTR"), QStringLiteral("/logs/GTR/")},
        {QStringLiteral("/logs/GTR/"), QStringLiteral("/logs/GTR/")},
        {QStringLiteral("/logs/GTR//"), QStringLiteral("/logs/GTR/")},
        {QStringLiteral("/logs/./GTR"), QStringLiteral("/logs/GTR/")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QString(), QString()},
    };
    // Elsewhere a backslash is an ordinary character in a file name, so these cases hold only
    // where it is the separator. The last one keeps the two separators that open a network path.
    if (QDir::separator() == QLatin1Char('\\')) {
        cases.push_back({QStringLiteral("D:\\GTR\\UserData\\Log\\"), QStringLiteral("D:/GTR/UserData/Log/")});
        cases.push_back({QStringLiteral("D:/GTR/UserData/Log"), QStringLiteral("D:/GTR/UserData/Log/")});
        cases.push_back({QStringLiteral("D:\\"), QStringLiteral("D:/")});
        cases.push_back({QStringLiteral("\\\\racing-pc\\logs\\GTR\\"), QStringLiteral("//racing-pc/logs/GTR/")});
    }
    // Where the separator is a backslash, "/logs/GTR/" is compared as "\logs\GTR\".
    for (const FolderCase& c : cases)
        EXPECT_EQ(lw::FolderWithSeparator(c.given), QDir::toNativeSeparators(c.held)) << c.given.toStdString();
}

}  // namespace
