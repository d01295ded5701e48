/*
 * Paths are byte strings here, so both directions copy the bytes unchanged and the optional is
 * always filled.
 */
#include "platform/pathbytes.h"

namespace lw::platform {

std::string NativePathBytes(const std::filesystem::path& path)
{
    return path.native();
}

std::optional<std::filesystem::path> PathFromNativeBytes(std::string_view bytes)
{
    return std::filesystem::path(std::string(bytes));
}

}  // namespace lw::platform
