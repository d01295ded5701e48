/*
 * Turns a path into bytes and back without any character conversion: each 16-bit unit becomes two
 * bytes, low byte first, so even unpaired surrogates come back unchanged.
 */
#include "platform/pathbytes.h"

namespace lw::platform {

std::string NativePathBytes(const std::filesystem::path& path)
{
    std::string bytes;
    bytes.reserve(path.native().size() * 2);
    for (const wchar_t unit : path.native()) {
        // L'A' (0x0041) becomes 0x41, then 0x00.
        bytes += static_cast<char>(static_cast<unsigned>(unit) & 0xFF);
        bytes += static_cast<char>((static_cast<unsigned>(unit) >> 8) & 0xFF);
    }
    return bytes;
}

std::optional<std::filesystem::path> PathFromNativeBytes(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::wstring text;
    text.reserve(bytes.size() / 2);
    // Without the unsigned casts a byte such as 0xE9 could be sign-extended and spoil the high
    // half of its unit.
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return std::filesystem::path(text);
}

}  // namespace lw::platform
