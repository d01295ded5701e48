#pragma once

#include <filesystem>
#include <optional>

namespace lw::platform {

// Which system this build runs on, for the rules that differ between the systems without a
// system call of their own (where games are installed): both sides are then compiled, and
// tested, on each system.
enum class System { Windows, Posix };
System ThisSystem();

// An environment variable that names a folder, read in the system's own encoding (UTF-16 on
// Windows, so that a profile folder with any name survives); nullopt when unset or empty.
std::optional<std::filesystem::path> EnvironmentFolder(const char* name);

// The user's home folder: HOME, on Windows USERPROFILE; empty when unset.
std::filesystem::path HomeFolder();

// How many processor cores this process may run on, which a CPU affinity (taskset, a container's
// CPU set) can make fewer than the machine has; 0 when the system does not say.
unsigned UsableCores();

}  // namespace lw::platform
