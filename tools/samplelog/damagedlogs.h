#pragma once

#include "samplelog.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lw::sample {

// Logs damaged in each way the readers must survive, with a file name that says how: files cut
// short anywhere from nothing to inside the lap table, pointers past the end or at the top of
// their range, no marker, no event block, no lap block, no or a misplaced signature, lap tables
// of millions of entries, texts in the upper half of Windows-1252.
std::vector<std::pair<std::string, SampleLog>> DamagedLogs();

// Writes DamagedLogs() into folder.
void WriteDamagedLogs(const std::filesystem::path& folder);

}  // namespace lw::sample
