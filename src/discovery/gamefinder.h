#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lw {

// Where the finder looks: the user's home and the environment variables it reads (WINEPREFIX on
// Linux; ProgramFiles, ProgramFiles(x86) and ProgramW6432 on Windows). Tests build a fake home.
struct FinderEnvironment {
    std::filesystem::path home;
    std::map<std::string, std::filesystem::path> variables;
};

// How far the finder may go. The clock is a parameter so that the bound can be shown without
// depending on how fast the machine is.
struct FinderLimits {
    int maxDepth = 10;  // folders below each searched root
    std::chrono::milliseconds budget{2000};
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

struct FoundPlaces {
    std::filesystem::path logFolder;    // the folder of the most recently modified .ld log outside ACC's; empty when none
    // Assetto Corsa Competizione's log folder ("Documents/Assetto Corsa Competizione/MoTeC" in a Wine
    // or Proton prefix, Steam app 805550) with the most recent log; empty when none holds a log.
    std::filesystem::path accLogFolder;
    std::filesystem::path interpreter;  // the first MintWin.exe found; empty when none
    bool complete = true;               // false when the time ran out before every root was searched
};

// The environment of this process.
FinderEnvironment CurrentFinderEnvironment();

// The folders searched, in order: on Linux each Wine, Proton, Lutris and Bottles prefix's drive_c
// and the games folder of each Steam library; on Windows the Program Files folders and the Steam
// libraries. Only folders that exist, each once.
std::vector<std::filesystem::path> SearchRoots(const FinderEnvironment& environment);

// The library folders that a Steam libraryfolders.vdf names, in file order.
std::vector<std::filesystem::path> ParseLibraryFolders(const std::string& vdfText);

// Looks for the game's logs and the MoTeC Interpreter below the search roots.
FoundPlaces FindGamePlaces(const FinderEnvironment& environment, const FinderLimits& limits = {});

}  // namespace lw
