/*
 * Lays out game folders, Wine prefixes and Steam libraries in a temporary folder and checks which
 * log folder and interpreter the search reports. The fixture holds the environment handed to
 * FindGamePlaces, so a test first writes its files and variables and then calls find(), which
 * searches anew each time. Logs get explicit ages because the newest one decides the folder. The
 * parser of Steam's library list is also tested alone, on texts. Cases that need symbolic links,
 * permissions or Wine prefixes are left out on Windows.
 */
#include "discovery/gamefinder.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using lw::FindGamePlaces;
using lw::FinderEnvironment;
using lw::FinderLimits;
using lw::FoundPlaces;

// Creates the parent folders as well, so a test can name a deep path directly.
void WriteFile(const fs::path& file, const std::string& text = "x")
{
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete when
    // WriteLog sets its time.
    std::ofstream(file, std::ios::binary) << text;
}

// A log last written the given number of hours ago.
void WriteLog(const fs::path& file, int hoursAgo = 1)
{
    // The file is written first, as writing it later would replace the age set below with the
    // present time.
    WriteFile(file);
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

// Steam writes a path's backslashes doubled.
std::string VdfQuoted(const fs::path& path)
{
    std::string text;
    for (char c : path.string()) {
        // A quote inside the path gets a backslash too, as it would otherwise end the value early.
        if (c == '\\' || c == '"')
            text += '\\';
        text += c;
    }
    return '"' + text + '"';
}

// Writes the newer form of the list: a numbered block for each library with its path and a nested
// apps block, which the parser has to get past to reach the next library.
void WriteLibraryFolders(const fs::path& steamRoot, const std::vector<fs::path>& libraries)
{
    std::string text = "\"libraryfolders\"\n{\n";
    for (size_t i = 0; i < libraries.size(); ++i)
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t" + VdfQuoted(libraries[i]) +
                "\n\t\t\"apps\"\n\t\t{\n\t\t\t\"8790\"\t\t\"0\"\n\t\t}\n\t}\n";
    WriteFile(steamRoot / "steamapps/libraryfolders.vdf", text + "}\n");
}

// A home of its own in a temporary folder, with the environment the finder is given.
class FakeHome : public ::testing::Test {
protected:
    FakeHome()
    {
        environment.home = temp.path() / "home";
        fs::create_directories(environment.home);
#ifdef _WIN32
        // On Windows the search starts from these variables, so they point into the temporary
        // folder.
        environment.variables["ProgramFiles(x86)"] = temp.path() / "Program Files (x86)";
        environment.variables["ProgramFiles"] = temp.path() / "Program Files";
#endif
    }

    // Where the game of a plain Wine prefix, or of Windows itself, is installed.
    fs::path gameRoot() const
    {
#ifdef _WIN32
        return temp.path() / "Program Files (x86)";
#else
        return environment.home / ".wine/drive_c/Program Files (x86)";
#endif
    }

    FoundPlaces find(const FinderLimits& limits = {}) const { return FindGamePlaces(environment, limits); }

    lw::test::TempFolder temp;
    FinderEnvironment environment;
};

TEST_F(FakeHome, FindsTheLogsAndTheInterpreterOfThePlainPrefix)
{
    WriteLog(gameRoot() / "GTR/UserData/Log/Analysis/Monza_1.ld");
    WriteFile(gameRoot() / "MoTeC/Interpreter/MintWin.exe");

    const FoundPlaces found = find();

    // The result is the folder that directly holds the log, here Analysis, and not the game's own
    // folder.
    EXPECT_EQ(found.logFolder, gameRoot() / "GTR/UserData/Log/Analysis");
    EXPECT_EQ(found.interpreter, gameRoot() / "MoTeC/Interpreter/MintWin.exe");
    EXPECT_TRUE(found.complete);
}

TEST_F(FakeHome, FindsAGameInASecondSteamLibrary)
{
#ifdef _WIN32
    const fs::path steamRoot = temp.path() / "Program Files (x86)/Steam";
#else
    const fs::path steamRoot = environment.home / ".local/share/Steam";
#endif
    // Lies outside the home and outside Steam's own folder, so only the library list leads to it.
    const fs::path library = temp.path() / "Games On Another Disk/SteamLibrary";
    WriteLibraryFolders(steamRoot, {steamRoot, library});
#ifdef _WIN32
    const fs::path logs = library / "steamapps/common/GTR/UserData/Log";
#else
    const fs::path logs = library / "steamapps/compatdata/8790/pfx/drive_c/GTR/UserData/Log";
#endif
    WriteLog(logs / "Spa_2.ld");

    EXPECT_EQ(find().logFolder, logs);
}

#ifndef _WIN32
// Assetto Corsa Competizione's logs, in its Proton prefix, are offered beside the game's and never
// take their place, however new they are.
TEST_F(FakeHome, FindsAccsLogsBesideTheGames)
{
    const fs::path steamRoot = environment.home / ".local/share/Steam";
    WriteLibraryFolders(steamRoot, {steamRoot});
    const fs::path acc =
        steamRoot / "steamapps/compatdata/805550/pfx/drive_c/users/steamuser/Documents/Assetto Corsa Competizione/MoTeC";
    // At 1 hour this log is newer than the game's at 48, so a plain choice of the newest would
    // pick the wrong folder.
    WriteLog(acc / "Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld", 1);
    WriteLog(gameRoot() / "GTR/UserData/Log/Monza_1.ld", 48);

    FoundPlaces found = find();
    EXPECT_EQ(found.logFolder, gameRoot() / "GTR/UserData/Log");
    EXPECT_EQ(found.accLogFolder, acc);

    // Even with the game's logs gone, the other logs do not move up into logFolder.
    fs::remove_all(gameRoot() / "GTR");
    found = find();
    EXPECT_TRUE(found.logFolder.empty());
    EXPECT_EQ(found.accLogFolder, acc);
}
#endif

// The newest log under GTR is 48 hours old and the one in Backup 2 hours, so Backup wins although
// GTR holds more logs. Of the two interpreters the one nearer the root is kept, and its name
// matches in capitals.
TEST_F(FakeHome, TheFolderOfTheNewestLogWinsAndTheFirstInterpreterIsKept)
{
    WriteLog(gameRoot() / "GTR/UserData/Log/old.ld", 48);
    WriteLog(gameRoot() / "GTR/UserData/Log/older.LD", 72);
    WriteLog(gameRoot() / "Backup/Logs/new.ld", 2);
    WriteFile(gameRoot() / "MoTeC/MINTWIN.EXE");
    WriteFile(gameRoot() / "MoTeC/Old/Interpreter/MintWin.exe");

    const FoundPlaces found = find();

    EXPECT_EQ(found.logFolder, gameRoot() / "Backup/Logs");
    EXPECT_EQ(found.interpreter, gameRoot() / "MoTeC/MINTWIN.EXE");
}

TEST_F(FakeHome, AnInterpreterWithoutLogsLeavesTheLogFolderEmpty)
{
    WriteFile(gameRoot() / "MoTeC/Interpreter/mintwin.exe");
    WriteFile(gameRoot() / "GTR/UserData/Log/notes.txt");
    // Only the last extension counts, so this is no log.
    WriteFile(gameRoot() / "GTR/UserData/Log/lap.ld.bak");

    const FoundPlaces found = find();

    EXPECT_TRUE(found.logFolder.empty());
    EXPECT_EQ(found.interpreter, gameRoot() / "MoTeC/Interpreter/mintwin.exe");
}

TEST_F(FakeHome, NothingAtAllFindsNothing)
{
    const FoundPlaces found = find();

    EXPECT_TRUE(found.logFolder.empty());
    EXPECT_TRUE(found.interpreter.empty());
    // complete tells that the search ran to its end, not that it found something.
    EXPECT_TRUE(found.complete);
}

TEST_F(FakeHome, TheSystemFoldersOfThePrefixAreNotSearched)
{
    // One hour old against ten for the real log below, so it would win if this folder were
    // searched.
    WriteLog(gameRoot() / "Common Files/GTR/crash.ld", 1);
#ifndef _WIN32
    WriteLog(gameRoot().parent_path() / "windows/temp/crash.ld", 1);
#endif
    WriteFile(gameRoot() / "Windows NT/MoTeC/MintWin.exe");
    WriteLog(gameRoot() / "GTR/UserData/Log/lap.ld", 10);

    const FoundPlaces found = find();

    EXPECT_EQ(found.logFolder, gameRoot() / "GTR/UserData/Log");
    EXPECT_TRUE(found.interpreter.empty());
}

// A chain of folders one inside the other, with a log at the bottom; every reading of the clock
// moves it on by a millisecond, so that the bound on time holds however fast the disk is.
TEST_F(FakeHome, DepthAndTimeAreBounded)
{
    struct Case {
        int maxDepth, budgetMs;
        bool found, complete;
    };
    // The log lies 29 folders below the game root, within a depth of 40 but beyond 20. Reaching
    // the depth bound still counts as a complete search; only running out of time does not. With a
    // budget of 10 ms, about ten readings of the clock use it up.
    const Case cases[] = {
        {40, 1000, true, true},   // within both bounds
        {40, 10, false, false},   // the time runs out first
        {20, 1000, false, true},  // too deep: the rest is searched, the log is not reached
    };
    fs::path folder = gameRoot();
    for (int depth = 1; depth < 30; ++depth)
        folder /= "d";
    WriteLog(folder / "deep.ld");

    for (const Case& c : cases) {
        // Shared, so that copies of the limits advance the same clock, and made anew for each
        // case, so that none starts with time already spent.
        auto clock = std::make_shared<std::chrono::steady_clock::time_point>();
        FinderLimits limits;
        limits.maxDepth = c.maxDepth;
        limits.budget = std::chrono::milliseconds(c.budgetMs);
        limits.now = [clock] { return *clock += std::chrono::milliseconds(1); };

        const FoundPlaces found = find(limits);

        EXPECT_EQ(!found.logFolder.empty(), c.found) << "max depth " << c.maxDepth << ", budget " << c.budgetMs;
        EXPECT_EQ(found.complete, c.complete) << "max depth " << c.maxDepth << ", budget " << c.budgetMs;
    }
}

// In the new form a library is the path inside a numbered block, in the old form the value
// directly behind a number. Other entries, such as the statistics id or the numbered apps, must
// not be taken for libraries. Doubled backslashes and escaped quotes come back as single
// characters.
TEST(LibraryFolders, NamesEveryLibraryOfTheNewAndTheOldForm)
{
    const std::string newForm = R"("libraryfolders"
{
	"contentstatsid"		"-123"
	"0"
	{
		"path"		"C:\\Program Files (x86)\\Steam"
		"label"		""
		"apps"
		{
			"228380"		"4161920"
		}
	}
	"1"
	{
		"path"		"/mnt/games/Steam \"Library\""
	}
}
)";
    const std::string oldForm = R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1700000000"
	"ContentStatsID"		"-123"
	"1"		"D:\\SteamLibrary"
}
)";
    EXPECT_EQ(lw::ParseLibraryFolders(newForm),
              (std::vector<fs::path>{"C:\\Program Files (x86)\\Steam", "/mnt/games/Steam \"Library\""}));
    EXPECT_EQ(lw::ParseLibraryFolders(oldForm), (std::vector<fs::path>{"D:\\SteamLibrary"}));
    // A list cut off before the value of a path yields no library and no error.
    EXPECT_TRUE(lw::ParseLibraryFolders("\"libraryfolders\" { \"0\" { \"path\"").empty());
}

#ifndef _WIN32
TEST_F(FakeHome, ReadsWinePrefixLutrisAndBottlesPrefixes)
{
    // This prefix and the Lutris one lie outside the home, so only the variable and the game's yml
    // file lead to them. The bottle is found by its place under the home.
    const fs::path winePrefix = temp.path() / "prefixes/gtr";
    environment.variables["WINEPREFIX"] = winePrefix;
    const fs::path lutrisPrefix = temp.path() / "lutris/gtr-evolution";
    WriteFile(environment.home / ".config/lutris/games/gtr-evolution-1700.yml",
              "game:\n  exe: drive_c/GTR/GTR.exe\n  prefix: " + lutrisPrefix.string() + "\nsystem: {}\n");
    const fs::path bottle = environment.home / ".local/share/bottles/bottles/Racing";

    struct Case {
        fs::path logFolder;
    };
    const Case cases[] = {
        {winePrefix / "drive_c/GTR/UserData/Log"},
        {lutrisPrefix / "drive_c/GTR/UserData/Log"},
        {bottle / "drive_c/GTR/UserData/Log"},
    };
    // Each prefix in turn holds the newest log.
    int hoursAgo = 100;
    // The ages run 99, 98, 97 hours. The logs of earlier rounds stay, so each round passes only if
    // the search reaches the new prefix and prefers its newer log.
    for (const Case& c : cases) {
        WriteLog(c.logFolder / "lap.ld", --hoursAgo);
        EXPECT_EQ(find().logFolder, c.logFolder);
    }
}

TEST_F(FakeHome, FindsAProtonPrefixOfTheFlatpakSteam)
{
    // No library list is written here: the prefix has to be found from the Flatpak's Steam folder
    // alone.
    const fs::path logs =
        environment.home / ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/8790/pfx/drive_c/GTR/Log";
    WriteLog(logs / "lap.ld");

    EXPECT_EQ(find().logFolder, logs);
}

// An ordinary user may not read a folder of mode 000; root may, so as root the search runs in a
// child process that has given up root.
bool AsOrdinaryUser(const std::function<bool()>& check)
{
    // The check runs in this process unless it is root. In the child only the exit status comes
    // back, so whatever else the check changes is lost to the caller.
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it. A
        // failure exits with 2, which the caller sees as false.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, and
        // keeps the child from running on into the remaining tests.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FakeHome, PassesOverALinkLoopAndAnUnreadableFolder)
{
    const fs::path logs = gameRoot() / "GTR/UserData/Log";
    WriteLog(logs / "lap.ld", 5);
    // This link leads back to UserData and the next one to GTR, both above themselves, so
    // following them would go round until a bound stopped the search.
    fs::create_directory_symlink("..", logs / "loop");
    fs::create_directory_symlink(gameRoot() / "GTR", gameRoot() / "GTR/UserData/back");
    const fs::path locked = gameRoot() / "Locked";
    // Newer than the log in GTR, 1 hour against 5, so it would win if the folder could be read.
    WriteLog(locked / "newer.ld", 1);
    // The child runs as another user and must be able to pass through the temporary folder to
    // reach the home.
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    // Locked only after the log is in it, as an ordinary user could not write it afterwards.
    fs::permissions(locked, fs::perms::none);

    const bool passedOver = AsOrdinaryUser([&] {
        const FoundPlaces found = find();
        // A folder that cannot be read is skipped without making the search incomplete.
        return found.logFolder == logs && found.complete;
    });
    // Given back before the check, so that the folder's contents can be deleted again whatever the
    // result.
    fs::permissions(locked, fs::perms::owner_all);

    EXPECT_TRUE(passedOver);
}
#endif

}  // namespace
