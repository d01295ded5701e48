// What a Windows program running under Wine sees of the files we mark.
#include "fileprobe.h"
#include "platform/platform.h"
#include "hidingcheck.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace lw::platform {
namespace {

bool WineIsInstalled()
{
    return std::system("command -v wine >/dev/null 2>&1") == 0;
}

// The names that "dir /b" under Wine lists in folder. The folder is one of our temporary
// folders, whose path holds no character that the shell would read.
std::set<std::string> ListedByWine(const std::filesystem::path& folder)
{
    std::string windowsPath = "Z:" + folder.native();
    for (auto& character : windowsPath)
        if (character == '/')
            character = '\\';
    const std::string command = "wine cmd /c dir /b '" + windowsPath + "' 2>/dev/null";
    std::set<std::string> names;
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        names.insert(name);
    }
    pclose(output);
    return names;
}

TEST(WineView, ALogWeHidIsNotListedAndOneWeMadeNormalIs)
{
    if (!WineIsInstalled())
        LW_CANNOT_TEST_HIDING("wine is not on PATH");
    test::TempFolder folder;
    if (!test::SupportsUserAttributes(folder.path()))
        LW_CANNOT_TEST_HIDING("the temporary folder's file system refuses user extended attributes");
    const auto shown = folder.path() / "Shown.ld";
    const auto hidden = folder.path() / "Hidden.ld";
    test::WriteFile(shown);
    test::WriteFile(hidden);
    test::SetDosAttributeText(shown, "0x2");
    test::MakeReadOnly(shown);

    ASSERT_TRUE(SetHidden(hidden));
    ASSERT_TRUE(SetNormal(shown));

    EXPECT_EQ(ListedByWine(folder.path()), std::set<std::string>{"Shown.ld"});
}

}  // namespace
}  // namespace lw::platform
