#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// What the floors read of a log, the same on every system. read(offset, buffer, count) is the
// system's positioned read of one open file; it returns true when it gave bytes.
namespace lw::platform::floors {

inline constexpr std::size_t HeaderSize = 1800;
inline constexpr std::size_t LapBlockPointerAt = 20;   // 24-bit pointer in the header
inline constexpr std::size_t EventPointerAt = 36;      // 24-bit pointer in the header
inline constexpr std::uint32_t EventTextStride = 64;   // round, session, weather
inline constexpr std::size_t EventTextWidth = 63;
inline constexpr std::size_t LapBlockSize = 9;
inline constexpr std::size_t SignatureWindow = 101;    // the byte before the block and 100 after
inline constexpr std::size_t LapTableLimit = 4096;

inline std::uint32_t Pointer24(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
}

inline std::uint32_t UInt32(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

template <typename Read>
std::uint64_t HeaderAndEventSum(Read read)
{
    unsigned char header[HeaderSize] = {};
    unsigned char text[EventTextWidth] = {};
    std::uint64_t sum = read(0, header, sizeof header) ? header[0] : 0;
    const std::uint32_t event = Pointer24(header + EventPointerAt);
    for (std::uint32_t offset : {0u, EventTextStride, 2 * EventTextStride}) {
        if (event != 0 && read(event + offset, text, sizeof text))
            sum += text[0];
    }
    return sum;
}

template <typename Read>
std::uint64_t LapTableSum(Read read, bool signatureWindow)
{
    unsigned char header[HeaderSize] = {};
    unsigned char block[SignatureWindow] = {};
    unsigned char table[LapTableLimit] = {};
    if (!read(0, header, sizeof header))
        return 0;
    const std::uint32_t pointer = Pointer24(header + LapBlockPointerAt);
    const std::size_t blockAt = signatureWindow ? 1 : 0;
    if (pointer == 0 || !read(pointer - blockAt, block, signatureWindow ? SignatureWindow : LapBlockSize))
        return 0;
    const std::uint32_t first = UInt32(block + blockAt);
    const std::uint32_t last = UInt32(block + blockAt + 4);
    const std::size_t bytes = last >= first ? std::min<std::size_t>(std::size_t{last - first} + 4, sizeof table) : 0;
    if (bytes == 0 || !read(first, table, bytes))
        return 0;
    return UInt32(table);
}

}  // namespace lw::platform::floors
