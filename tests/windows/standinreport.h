#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lw::test {

// What the stand-in program wrote about its run: its own path, its working directory, the
// show command it was started with, the logs it saw as not hidden, and (in window mode) the
// menu command it received.
struct StandInReport {
    std::filesystem::path module;
    std::filesystem::path directory;
    std::wstring show;
    std::vector<std::wstring> visibleLogs;
    std::wstring command;
};

// Empty when the report does not exist (yet).
std::optional<StandInReport> ReadStandInReport(const std::filesystem::path& file);

// The stand-in program, built beside the test program.
std::filesystem::path StandInProgram();

}  // namespace lw::test
