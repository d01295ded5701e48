// Where a player's game lives: the prefixes of Wine and of the programs that manage Wine for
// games, and the Steam libraries.
#include "gamefinder.h"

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

// The subfolders of a folder, by name, so that the search order does not depend on the disk.
std::vector<fs::path> Subfolders(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsFolder(it->path()))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

// A Steam root is itself a library; libraryfolders.vdf names the others (and usually the root).
std::vector<fs::path> SteamLibraries(const fs::path& steamRoot)
{
    std::vector<fs::path> libraries{steamRoot};
    for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
        for (const fs::path& library : ParseLibraryFolders(ReadText(steamRoot / list)))
            libraries.push_back(library);
    }
    return libraries;
}

std::vector<fs::path> SteamRoots(const FinderEnvironment& environment)
{
    const fs::path& home = environment.home;
#ifdef _WIN32
    std::vector<fs::path> roots;
    for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
        const auto value = environment.variables.find(variable);
        if (value != environment.variables.end())
            roots.push_back(value->second / "Steam");
    }
    return roots;
#else
    return {home / ".steam/steam", home / ".local/share/Steam",
            home / ".var/app/com.valvesoftware.Steam/.local/share/Steam"};
#endif
}

#ifndef _WIN32
// Lutris keeps one YAML file a game; its "prefix:" line names the game's Wine prefix.
std::vector<fs::path> LutrisPrefixes(const fs::path& home)
{
    std::vector<fs::path> prefixes;
    for (const fs::path& games : {home / ".config/lutris/games", home / ".var/app/net.lutris.Lutris/config/lutris/games"}) {
        std::error_code error;
        std::vector<fs::path> files;
        for (fs::directory_iterator it(games, error), end; !error && it != end; it.increment(error))
            files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::istringstream lines(ReadText(file));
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
        }
    }
    // Lutris installs into ~/Games/<game> unless told otherwise.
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
#endif

std::vector<fs::path> CandidateRoots(const FinderEnvironment& environment)
{
    std::vector<fs::path> roots;
    const std::vector<fs::path> libraries = [&] {
        std::vector<fs::path> all;
        for (const fs::path& steamRoot : SteamRoots(environment))
            if (IsFolder(steamRoot))
                for (const fs::path& library : SteamLibraries(steamRoot))
                    all.push_back(library);
        return all;
    }();
#ifdef _WIN32
    for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles", "ProgramW6432"}) {
        const auto value = environment.variables.find(variable);
        if (value != environment.variables.end())
            roots.push_back(value->second);
    }
    for (const fs::path& library : libraries)
        roots.push_back(library / "steamapps/common");
#else
    std::vector<fs::path> prefixes;
    if (const auto wine = environment.variables.find("WINEPREFIX"); wine != environment.variables.end())
        prefixes.push_back(wine->second);
    prefixes.push_back(environment.home / ".wine");
    for (const fs::path& library : libraries)
        for (const fs::path& game : Subfolders(library / "steamapps/compatdata"))
            prefixes.push_back(game / "pfx");
    for (const fs::path& prefix : LutrisPrefixes(environment.home))
        prefixes.push_back(prefix);
    for (const fs::path& prefix : BottlesPrefixes(environment.home))
        prefixes.push_back(prefix);
    for (const fs::path& prefix : prefixes)
        roots.push_back(prefix / "drive_c");
    // A game run by Proton lives in the library itself, outside its prefix.
    for (const fs::path& library : libraries)
        roots.push_back(library / "steamapps/common");
#endif
    return roots;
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
