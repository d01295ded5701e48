#pragma once

#include <filesystem>
#include <string>

namespace lw::test {

// The real logs of other MoTeC writers kept with the tests (tests/data/reallogs), byte for byte
// as their sources published them. Tests act only on copies.
std::filesystem::path RealLogsFolder();

// Copies the real file `name` into folder as `copyName` (its own name when empty), writable, and
// returns the copy's path. Throws when the real file is missing, so that no test passes without it.
std::filesystem::path CopyRealLog(const std::string& name, const std::filesystem::path& folder,
                                  const std::string& copyName = {});

}  // namespace lw::test
