// What the platform layer answers the same way on each system, in that system's own terms: the
// environment, the usable cores, the file manager's command line.
#include "platform/environment.h"
#include "platform/filemanager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifdef __linux__
#include <sched.h>
#endif

namespace fs = std::filesystem;

namespace {

using namespace lw::platform;

// Sets a variable where the C runtime reads it; an empty value takes it away on Windows.
void SetVariable(const char* name, const fs::path& value)
{
#ifdef _WIN32
    // Widens the name one char at a time, which is right for ASCII names such as those used here.
    // The value needs no such step, since a path on Windows already holds wide characters.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    _wputenv_s(wideName.c_str(), value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

void UnsetVariable(const char* name)
{
#ifdef _WIN32
    SetVariable(name, fs::path());
#else
    unsetenv(name);
#endif
}

// A folder whose name no single-byte code page holds.
fs::path FolderOfAnyName()
{
#ifdef _WIN32
    return fs::path(u8"C:\\Users\\Pilote \u00c9ric \u0141\u00f3d\u017a\\Wine \u6e38\u620f");
#else
    return fs::path(u8"/home/Pilote \u00c9ric \u0141\u00f3d\u017a/Wine \u6e38\u620f");
#endif
}

TEST(EnvironmentFolder, AFolderOfAnyNameComesBackAsTheSystemGaveIt)
{
    SetVariable("LAPWARDEN_TEST_FOLDER", FolderOfAnyName());
    EXPECT_EQ(EnvironmentFolder("LAPWARDEN_TEST_FOLDER"), FolderOfAnyName());
    UnsetVariable("LAPWARDEN_TEST_FOLDER");
}

TEST(EnvironmentFolder, AnUnsetOrEmptyVariableIsNoFolder)
{
    UnsetVariable("LAPWARDEN_TEST_FOLDER");
    EXPECT_EQ(EnvironmentFolder("LAPWARDEN_TEST_FOLDER"), std::nullopt);
#ifndef _WIN32
    // Left out on Windows, where an empty value removes the variable and this would only repeat
    // the check above.
    SetVariable("LAPWARDEN_TEST_FOLDER", fs::path());
    EXPECT_EQ(EnvironmentFolder("LAPWARDEN_TEST_FOLDER"), std::nullopt);
    UnsetVariable("LAPWARDEN_TEST_FOLDER");
#endif
}

TEST(HomeFolder, IsTheSystemsOwnVariable)
{
    const char* variable = ThisSystem() == System::Windows ? "USERPROFILE" : "HOME";
    // Kept so that later tests in this process get their home back. If the variable was unset, it
    // ends up empty outside Windows, which EnvironmentFolder answers in the same way.
    const std::optional<fs::path> before = EnvironmentFolder(variable);
    SetVariable(variable, FolderOfAnyName());
    EXPECT_EQ(HomeFolder(), FolderOfAnyName());
    SetVariable(variable, before.value_or(fs::path()));
}

#ifdef __linux__
TEST(UsableCores, FollowTheAffinityOfTheProcess)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first core the process may already use: with cores 2 and 3 allowed, the mask
    // becomes core 2 alone. A fixed core 0 could lie outside the allowed set, and
    // sched_setaffinity would then fail.
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &all)) {
            CPU_SET(core, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // EXPECT rather than ASSERT, so that a wrong count still lets the next line give the full mask
    // back.
    EXPECT_EQ(UsableCores(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
}
#endif

TEST(FileManagerSelecting, IsExplorersSelectOnWindowsAndNoneElsewhere)
{
    const auto call = FileManagerSelecting(fs::path("C:/Logs/Monza 1.ld"));
    if (ThisSystem() != System::Windows) {
        EXPECT_FALSE(call.has_value());
        return;
    }
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->program, fs::path(L"explorer.exe"));
    // The path goes in with forward slashes and must come out with backslashes, as an argument of
    // its own with its space unquoted.
    const std::vector<fs::path> arguments{L"/select,", L"C:\\Logs\\Monza 1.ld"};
    EXPECT_EQ(call->arguments, arguments);
}

}  // namespace
