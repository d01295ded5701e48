#pragma once

#include <filesystem>

namespace lw {

// The journal of hidden logs (see hiddenjournal.h) in the program's own data folder
// (QStandardPaths::AppLocalDataLocation), which is created when missing. Empty when there is no
// such folder to be had.
std::filesystem::path HiddenJournalFile();

}  // namespace lw
