/*
 * Reads the fixed header, event texts, vehicle name and setup text of a log and returns the texts
 * as UTF-8. LogFile::read fills whatever the file cannot supply with zeros, so the parsers built
 * on it have no failure path: absent data comes out as 0 or as empty text. ReadLogHeader copies
 * the header once, and LogHeader then decodes its fields from that copy without going back to the
 * file. The other readers follow offsets from the event pointer they are given, where 0 mostly
 * means that there is no such block.
 */
#include "logfile/logreader.h"

#include <algorithm>
#include <vector>

namespace lw {

namespace {

// Windows-1252 0x80..0x9F; the five code points it leaves undefined keep their C1 values,
// as Windows' own conversion does.
constexpr char32_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the most it writes, which is enough because the highest code it is given is
// 0x2122 from the table. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
        return;
    }
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// The bytes up to the first NUL with blanks (0x20 alone) removed at both ends, decoded.
std::string DecodeField(const std::uint8_t* bytes, std::size_t count)
{
    // Without a NUL the search ends at bytes + count, so a field that fills its whole width is
    // kept entire.
    const auto* end = std::find(bytes, bytes + count, std::uint8_t{0});
    const auto* begin = bytes;
    while (begin != end && *begin == ' ')
        ++begin;
    // In a field of blanks alone begin has already reached end, and the first test stops the loop
    // from stepping back before it.
    while (end != begin && *(end - 1) == ' ')
        --end;
    return DecodeWindows1252(begin, static_cast<std::size_t>(end - begin));
}

// How many of count bytes from offset lie inside a file of the given size.
std::size_t BytesInside(std::uint64_t size, std::uint64_t offset, std::size_t count)
{
    // This must come before the subtraction, which is unsigned and would wrap. With size 1000,
    // offset 990 and count 64 the result is 10.
    if (offset >= size)
        return 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, size - offset));
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& path) : file_(path) {}

bool LogFile::isOpen() const { return file_.isOpen(); }

void LogFile::read(std::uint64_t offset, void* buffer, std::size_t count) const
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    const std::size_t wanted = BytesInside(file_.size(), offset, count);
    // A file that shrank while open, or a read error, leaves the rest 0.
    const std::size_t got = file_.readAt(offset, bytes, wanted);
    std::fill(bytes + got, bytes + count, std::uint8_t{0});
}

std::uint64_t LogFile::size() const { return file_.size(); }

// A byte past the end reads as 0, the same as a stored 0; callers that must tell them apart
// compare with size() first.
std::uint8_t LogFile::readByte(std::uint64_t offset) const
{
    std::uint8_t byte = 0;
    read(offset, &byte, 1);
    return byte;
}

LogHeader::LogHeader(const std::array<std::uint8_t, ld::HeaderSize>& bytes) : bytes_(bytes) {}

bool LogHeader::hasMarker() const { return bytes_[ld::MarkerOffset] == ld::HeaderMarker; }
std::uint32_t LogHeader::lapBlockPointer() const { return pointer24(ld::LapBlockPointerOffset); }
std::uint32_t LogHeader::eventPointer() const { return pointer24(ld::EventPointerOffset); }
std::string LogHeader::date() const { return text(ld::DateField); }
std::string LogHeader::time() const { return text(ld::TimeField); }
std::string LogHeader::name() const { return text(ld::NameField); }
std::string LogHeader::car() const { return text(ld::CarField); }
std::string LogHeader::venue() const { return text(ld::VenueField); }
std::string LogHeader::setup() const { return text(ld::SetupField); }

std::string LogHeader::text(ld::TextField field) const
{
    // Nothing checks the range here: a field must end within HeaderSize. The last one, SetupField,
    // ends at 1636 of 1800.
    return DecodeField(bytes_.data() + field.offset, field.width);
}

std::uint32_t LogHeader::pointer24(std::uint32_t offset) const
{
    return bytes_[offset] | (bytes_[offset + 1] << 8) | (bytes_[offset + 2] << 16);
}

LogHeader ReadLogHeader(const LogFile& file)
{
    std::array<std::uint8_t, ld::HeaderSize> bytes{};
    file.read(0, bytes.data(), bytes.size());
    return LogHeader(bytes);
}

LogHeader ReadLogHeader(const std::filesystem::path& path)
{
    const LogFile file(path);
    return ReadLogHeader(file);
}

std::string ReadLogText(const LogFile& file, std::uint32_t offset, std::uint32_t maxLength)
{
    if (offset == 0)
        return {};
    // Sized by what the file holds, so an offset past the end gives an empty buffer and an empty
    // text.
    std::vector<std::uint8_t> bytes(BytesInside(file.size(), offset, maxLength));
    file.read(offset, bytes.data(), bytes.size());
    return DecodeField(bytes.data(), bytes.size());
}

std::uint32_t ReadLogUInt32(const LogFile& file, std::uint64_t offset)
{
    std::uint8_t bytes[4]{};
    file.read(offset, bytes, sizeof bytes);
    // The top byte is widened before its shift, since 0x80 or more shifted by 24 would not fit a
    // signed int.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

EventTexts ReadEventTexts(const LogFile& file, std::uint32_t eventPointer)
{
    // ReadLogText refuses only offset 0, so without this test session and weather would be read
    // from header bytes 64 and 128.
    if (eventPointer == 0)
        return {};
    return {ReadLogText(file, eventPointer + ld::RoundOffset, ld::EventTextMaxLength),
            ReadLogText(file, eventPointer + ld::SessionOffset, ld::EventTextMaxLength),
            ReadLogText(file, eventPointer + ld::WeatherOffset, ld::EventTextMaxLength)};
}

namespace {

// The 16-bit pointer at offset, or 0 when it or what it points to lies outside the file.
std::uint32_t ReadBlockPointer(const LogFile& file, std::uint64_t offset)
{
    // Both bytes of the pointer must be inside, or a zero fill would pass for its high byte.
    if (offset + 2 > file.size())
        return 0;
    const std::uint32_t pointer = file.readByte(offset) | (file.readByte(offset + 1) << 8);
    return pointer < file.size() ? pointer : 0;
}

}  // namespace

std::string ReadVehicleCar(const LogFile& file, std::uint32_t eventPointer)
{
    if (eventPointer == 0)
        return {};
    const std::uint32_t venue = ReadBlockPointer(file, std::uint64_t{eventPointer} + ld::VenuePointerOffset);
    if (venue == 0)
        return {};
    const std::uint32_t vehicle = ReadBlockPointer(file, std::uint64_t{venue} + ld::VehiclePointerOffset);
    if (vehicle == 0)
        return {};
    return ReadLogText(file, vehicle + ld::VehicleIdOffset, ld::VehicleIdMaxLength);
}

std::string ReadSetupText(const LogFile& file, std::uint32_t eventPointer)
{
    // Read in pieces, so that a text with no NUL in a large file costs only what it holds.
    constexpr std::size_t Piece = 4096;
    std::vector<std::uint8_t> text;
    std::uint8_t piece[Piece];
    for (std::uint64_t at = std::uint64_t{eventPointer} + ld::SetupTextOffset; at < file.size(); at += Piece) {
        file.read(at, piece, Piece);
        // The last piece is usually short: in a file of 10000 bytes with event pointer 0, the
        // piece at 6546 holds 3454.
        const std::size_t inside = BytesInside(file.size(), at, Piece);
        auto* end = std::find(piece, piece + inside, std::uint8_t{0});
        text.insert(text.end(), piece, end);
        if (end != piece + inside)
            break;
    }
    return DecodeWindows1252(text.data(), text.size());
}

std::string DecodeWindows1252(const std::uint8_t* bytes, std::size_t count)
{
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = bytes[i];
        // Outside 0x80 to 0x9F the byte is its own code point: 0xE9 becomes C3 A9.
        const bool high = byte >= 0x80 && byte <= 0x9F;
        AppendUtf8(out, high ? Windows1252High[byte - 0x80] : char32_t{byte});
    }
    return out;
}

}  // namespace lw
