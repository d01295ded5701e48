#pragma once

#include "logfile/logformat.h"
#include "platform/readonlyfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace lw {

// One log file, opened for reading only and never locked (on Windows shared for read,
// write and delete), so that the game may go on writing it. Bytes past the end of the
// file read as 0. The file is closed when the object goes.
class LogFile {
public:
    explicit LogFile(const std::filesystem::path& path);

    // False when the file could not be opened (vanished, access denied) or is no regular file (a
    // FIFO, a device); every read then yields 0.
    bool isOpen() const;
    std::uint64_t size() const;

    // Fills buffer[0, count) from offset; what lies past the end of the file becomes 0.
    void read(std::uint64_t offset, void* buffer, std::size_t count) const;
    std::uint8_t readByte(std::uint64_t offset) const;

private:
    platform::ReadOnlyFile file_;
};

// The first 1800 bytes of a log and the fields that Lapwarden uses.
// Texts are decoded from Windows-1252 into UTF-8.
class LogHeader {
public:
    LogHeader() = default;
    explicit LogHeader(const std::array<std::uint8_t, ld::HeaderSize>& bytes);

    bool hasMarker() const;
    std::uint32_t lapBlockPointer() const;
    std::uint32_t eventPointer() const;
    std::string date() const;
    std::string time() const;
    std::string name() const;
    std::string car() const;
    std::string venue() const;
    std::string setup() const;

    const std::array<std::uint8_t, ld::HeaderSize>& bytes() const { return bytes_; }

private:
    std::string text(ld::TextField field) const;
    std::uint32_t pointer24(std::uint32_t offset) const;

    std::array<std::uint8_t, ld::HeaderSize> bytes_{};
};

LogHeader ReadLogHeader(const LogFile& file);
LogHeader ReadLogHeader(const std::filesystem::path& path);

// The text at offset up to the first NUL and after at most maxLength bytes, blanks trimmed
// at both ends; empty when offset is 0.
std::string ReadLogText(const LogFile& file, std::uint32_t offset, std::uint32_t maxLength);

// The little-endian 32-bit value at offset .. offset + 3.
std::uint32_t ReadLogUInt32(const LogFile& file, std::uint64_t offset);

struct EventTexts {
    std::string round;
    std::string session;
    std::string weather;
};

// Round, Session and Weather; all empty when the event pointer is 0.
EventTexts ReadEventTexts(const LogFile& file, std::uint32_t eventPointer);

// The car of the vehicle block that the event block leads to (event -> venue -> vehicle); empty
// when any pointer on the way is 0 or leads outside the file.
std::string ReadVehicleCar(const LogFile& file, std::uint32_t eventPointer);

// The setup text at E + 6546 up to its first NUL (or the end of the file), decoded into
// UTF-8 with its CR, LF and TAB bytes kept as they are.
std::string ReadSetupText(const LogFile& file, std::uint32_t eventPointer);

// Windows-1252 bytes to UTF-8.
std::string DecodeWindows1252(const std::uint8_t* bytes, std::size_t count);

}  // namespace lw
