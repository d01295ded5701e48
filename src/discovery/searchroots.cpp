// Where a player's game lives: the prefixes of Wine and of the programs that manage Wine for
// games, and the Steam libraries.
#include "discovery/gamefinder.h"

#include "platform/environment.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace lw {

namespace {

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A Steam root is itself a library; libraryfolders.vdf names the others (and usually the root).
std::vector<fs::path> SteamLibraries(const std::vector<fs::path>& steamRoots)
{
    std::vector<fs::path> libraries;
    for (const fs::path& root : steamRoots) {
        if (!IsFolder(root))
            continue;
        libraries.push_back(root);
        for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"})
            for (const fs::path& library : ParseLibraryFolders(ReadText(root / list)))
                libraries.push_back(library);
    }
    return libraries;
}

const fs::path* Variable(const FinderEnvironment& environment, const char* name)
{
    const auto value = environment.variables.find(name);
    return value == environment.variables.end() ? nullptr : &value->second;
}

// On Windows the game is installed as any program is, in a program folder or a Steam library.
std::vector<fs::path> ProgramFolderRoots(const FinderEnvironment& environment)
{
    std::vector<fs::path> roots;
    std::vector<fs::path> steamRoots;
    for (const char* name : {"ProgramFiles(x86)", "ProgramFiles", "ProgramW6432"}) {
        if (const fs::path* programs = Variable(environment, name)) {
            roots.push_back(*programs);
            steamRoots.push_back(*programs / "Steam");
        }
    }
    for (const fs::path& library : SteamLibraries(steamRoots))
        roots.push_back(library / "steamapps/common");
    return roots;
}

// The entries of a folder, by name, so that the search order does not depend on the disk.
std::vector<fs::path> Entries(const fs::path& folder, bool foldersOnly)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (!foldersOnly || IsFolder(it->path()))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<fs::path> Subfolders(const fs::path& folder)
{
    return Entries(folder, true);
}

// The "prefix:" line of a Lutris game file, which names the game's Wine prefix.
std::vector<fs::path> LutrisPrefixLines(const std::string& yaml, const fs::path& home)
{
    std::vector<fs::path> prefixes;
    std::istringstream lines(yaml);
    for (std::string line; std::getline(lines, line);) {
        const size_t key = line.find("prefix:");
        if (key == std::string::npos || line.find_first_not_of(" \t") != key)
            continue;
        std::string value = line.substr(key + 7);
        value.erase(0, value.find_first_not_of(" \t'\""));
        value.erase(value.find_last_not_of(" \t\r'\"") + 1);
        if (value.rfind("~/", 0) == 0)
            prefixes.push_back(home / value.substr(2));
        else if (!value.empty())
            prefixes.push_back(value);
    }
    return prefixes;
}

// Lutris keeps one YAML file a game, and installs into ~/Games/<game> unless told otherwise.
std::vector<fs::path> LutrisPrefixes(const fs::path& home)
{
    std::vector<fs::path> prefixes;
    for (const fs::path& games : {home / ".config/lutris/games", home / ".var/app/net.lutris.Lutris/config/lutris/games"})
        for (const fs::path& file : Entries(games, false))
            for (const fs::path& prefix : LutrisPrefixLines(ReadText(file), home))
                prefixes.push_back(prefix);
    for (const fs::path& game : Subfolders(home / "Games"))
        prefixes.push_back(game);
    return prefixes;
}

std::vector<fs::path> BottlesPrefixes(const fs::path& home)
{
    std::vector<fs::path> prefixes;
    for (const fs::path& bottles :
         {home / ".local/share/bottles/bottles", home / ".var/app/com.usebottles.bottles/data/bottles/bottles"})
        for (const fs::path& bottle : Subfolders(bottles))
            prefixes.push_back(bottle);
    return prefixes;
}

// Elsewhere the game runs in a Wine prefix of the user's, or in Proton's beside a Steam library.
std::vector<fs::path> PrefixRoots(const FinderEnvironment& environment)
{
    const fs::path& home = environment.home;
    const std::vector<fs::path> libraries = SteamLibraries(
        {home / ".steam/steam", home / ".local/share/Steam", home / ".var/app/com.valvesoftware.Steam/.local/share/Steam"});
    std::vector<fs::path> prefixes;
    if (const fs::path* winePrefix = Variable(environment, "WINEPREFIX"))
        prefixes.push_back(*winePrefix);
    prefixes.push_back(home / ".wine");
    for (const fs::path& library : libraries)
        for (const fs::path& game : Subfolders(library / "steamapps/compatdata"))
            prefixes.push_back(game / "pfx");
    for (const fs::path& prefix : LutrisPrefixes(home))
        prefixes.push_back(prefix);
    for (const fs::path& prefix : BottlesPrefixes(home))
        prefixes.push_back(prefix);

    std::vector<fs::path> roots;
    for (const fs::path& prefix : prefixes)
        roots.push_back(prefix / "drive_c");
    // A game run by Proton lives in the library itself, outside its prefix.
    for (const fs::path& library : libraries)
        roots.push_back(library / "steamapps/common");
    return roots;
}

std::vector<fs::path> CandidateRoots(const FinderEnvironment& environment)
{
    return platform::ThisSystem() == platform::System::Windows ? ProgramFolderRoots(environment)
                                                               : PrefixRoots(environment);
}

}  // namespace

std::vector<fs::path> SearchRoots(const FinderEnvironment& environment)
{
    std::vector<fs::path> roots;
    std::vector<fs::path> seen;
    for (const fs::path& root : CandidateRoots(environment)) {
        // Without a home the folders below it are no places at all, not folders of the current one.
        if (!root.is_absolute())
            continue;
        std::error_code error;
        const fs::path real = fs::canonical(root, error);
        if (error || !IsFolder(real) || std::find(seen.begin(), seen.end(), real) != seen.end())
            continue;
        seen.push_back(real);
        roots.push_back(root);
    }
    return roots;
}

}  // namespace lw
