/*
 * Offers no command for selecting a file: every path gets nullopt.
 */
#include "platform/filemanager.h"

namespace lw::platform {

std::optional<ProgramCall> FileManagerSelecting(const std::filesystem::path&)
{
    return std::nullopt;
}

}  // namespace lw::platform
