#pragma once

#include <filesystem>

namespace lw {

// The program's own data folder (QStandardPaths::AppLocalDataLocation), where the journals of
// hidden logs live (see windowjournals.h); it is created when missing. Empty when there is no
// such folder to be had.
std::filesystem::path HiddenJournalFolder();

}  // namespace lw
