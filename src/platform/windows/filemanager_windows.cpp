#include "platform/filemanager.h"

namespace lw::platform {

// Explorer reads "/select," and the path as two arguments, each quoted as Windows quotes them.
std::optional<ProgramCall> FileManagerSelecting(const std::filesystem::path& file)
{
    std::filesystem::path shown = file;
    return ProgramCall{L"explorer.exe", {L"/select,", shown.make_preferred()}};
}

}  // namespace lw::platform
