#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lw::platform {

// A path's native form as bytes, for files that must give back the very name the system gave,
// whatever it holds: on Linux the name's own bytes, on Windows its UTF-16 units, low byte first
// (a lone surrogate survives, which no conversion to UTF-8 would keep).
std::string NativePathBytes(const std::filesystem::path& path);

// The path whose NativePathBytes are bytes; nullopt when they can be no such path (an odd count
// on Windows).
std::optional<std::filesystem::path> PathFromNativeBytes(std::string_view bytes);

}  // namespace lw::platform
