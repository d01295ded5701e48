#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace lw::platform {

// A program and its arguments, each in the system's own form.
struct ProgramCall {
    std::filesystem::path program;
    std::vector<std::filesystem::path> arguments;
};

// How this system's own file manager is started to show its folder with the file selected, where
// its command line says so: Explorer's "/select," and the path on Windows. None elsewhere, where
// the desktop's file manager is asked over D-Bus instead.
std::optional<ProgramCall> FileManagerSelecting(const std::filesystem::path& file);

}  // namespace lw::platform
