/*
 * Turns a SampleLog into the bytes of a .ld file and writes them. The file grows as a string in
 * memory: the header, the event block with the setup text, and the lap block go in at their
 * offsets, with zeros in the gaps. The header must come first because it resets the string. The
 * size is applied after the blocks and the patches come last, so they can overwrite anything.
 * Overridden pointers are stored as given, without a check against the rest of the file.
 */
#include "samplelog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace lw::sample {

namespace {

// The places of the file this writer fills; they mirror what the readers expect.
constexpr std::uint64_t HeaderSize = 1800;
constexpr std::uint64_t LapBlockPointerOffset = 20;
constexpr std::uint64_t EventPointerOffset = 36;
constexpr std::uint64_t DateOffset = 94, DateWidth = 10;
constexpr std::uint64_t TimeOffset = 126, TimeWidth = 16;
constexpr std::uint64_t NameOffset = 158, CarOffset = 222, VenueOffset = 350, SetupOffset = 1572;
constexpr std::uint64_t TextWidth = 64;
// Counted from the start of the event block, not of the file; so is the setup text below.
constexpr std::uint64_t SessionOffset = 64, WeatherOffset = 128;
constexpr std::uint64_t SetupTextOffset = 6546;
constexpr std::uint64_t BlockArea = 32;  // F, L, the present count and the signature at +16
constexpr std::string_view Signature = "MINTWIN.EXE";

// Writes over what is there and first grows the file with zeros when the bytes end beyond it, so
// blocks can be placed in any order.
void Put(std::string& file, std::uint64_t offset, std::string_view bytes)
{
    if (file.size() < offset + bytes.size())
        file.resize(offset + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Cuts a text that is too long. A shorter one leaves the rest of the field untouched, and a text
// of full width has no NUL after it.
void PutText(std::string& file, std::uint64_t offset, std::uint64_t width, const std::string& text)
{
    Put(file, offset, std::string_view(text).substr(0, width));
}

// Lowest byte first: 2000 in three bytes is D0 07 00. Bytes above the given width are dropped.
std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// The first free offset after the header, the event block and the setup text.
std::uint64_t EndOfTexts(const SampleLog& log)
{
    // Without an event block the setup text is counted from the start of the file, as in PutEvent;
    // the two must agree.
    const std::uint64_t event = log.event ? log.event->offset : 0;
    const std::uint64_t eventEnd = log.event ? event + WeatherOffset + TextWidth : 0;
    // The one added is the NUL after the text. With the event block at 2000 and no setup text this
    // gives 8547.
    const std::uint64_t setupEnd = event + SetupTextOffset + log.setupText.size() + 1;
    return std::max({HeaderSize, eventEnd, setupEnd});
}

void PutHeader(std::string& file, const SampleLog& log)
{
    file.assign(HeaderSize, '\0');
    file[0] = log.marker ? '@' : '\0';
    PutText(file, DateOffset, DateWidth, log.date);
    PutText(file, TimeOffset, TimeWidth, log.time);
    PutText(file, NameOffset, TextWidth, log.name);
    PutText(file, CarOffset, TextWidth, log.car);
    PutText(file, VenueOffset, TextWidth, log.venue);
    PutText(file, SetupOffset, TextWidth, log.setup);
}

void PutEvent(std::string& file, const SampleLog& log)
{
    const std::uint64_t event = log.event ? log.event->offset : 0;
    if (log.event) {
        // Without an event block the pointer keeps the zeros of the header.
        Put(file, EventPointerOffset, LittleEndian(log.event->offset, 3));
        PutText(file, event, TextWidth, log.event->round);
        PutText(file, event + SessionOffset, TextWidth, log.event->session);
        PutText(file, event + WeatherOffset, TextWidth, log.event->weather);
    }
    Put(file, event + SetupTextOffset, log.setupText);
    // The length is given because a view made from the literal alone would stop at the NUL and be
    // empty.
    Put(file, event + SetupTextOffset + log.setupText.size(), std::string_view("\0", 1));
}

// Needs a log with a lap block.
void PutLaps(std::string& file, const SampleLog& log)
{
    const LapBlock& laps = *log.laps;
    // An offset of 0 means that the writer chooses: texts ending at 8547 give 8563, rounded up to
    // 8576.
    const std::uint64_t p = laps.offset ? laps.offset : AlignUp(EndOfTexts(log) + 16, 16);
    std::uint64_t tableStart = p + BlockArea;
    // A signature far into the block pushes the table behind it: at 9000 + 200 it ends at 9211, so
    // the table starts at 9212.
    if (laps.signatureAt)
        tableStart = std::max<std::uint64_t>(tableStart, AlignUp(p + *laps.signatureAt + Signature.size(), 4));
    const auto count = static_cast<std::uint32_t>(laps.lapTimesMs.size());
    const std::uint32_t first = laps.firstEntry.value_or(static_cast<std::uint32_t>(tableStart));
    // Points at the last entry, not past it: three laps from 9032 give 9040. With no laps it lies
    // 4 below first, which marks the table as empty.
    const std::uint32_t last = laps.lastEntry.value_or(first + 4 * count - 4);
    // The count is one byte in the file, so it stops at 255.
    const auto present = laps.presentLapCount.value_or(static_cast<std::uint8_t>(std::min<std::uint32_t>(count, 255)));

    Put(file, LapBlockPointerOffset, LittleEndian(static_cast<std::uint32_t>(p), 3));
    Put(file, p, LittleEndian(first, 4));
    Put(file, p + 4, LittleEndian(last, 4));
    Put(file, p + 8, std::string(1, static_cast<char>(present)));
    // A negative distance may reach before the start of the file, where nothing can be written.
    if (laps.signatureAt && static_cast<std::int64_t>(p) + *laps.signatureAt >= 0)
        Put(file, p + *laps.signatureAt, Signature);
    // The times go where first points, even when it was overridden; last has no influence on what
    // is written.
    for (std::uint32_t i = 0; i < count; ++i)
        Put(file, std::uint64_t{first} + 4 * i, LittleEndian(laps.lapTimesMs[i], 4));
}

}  // namespace

std::string BuildLog(const SampleLog& log)
{
    std::string file;
    PutHeader(file, log);
    PutEvent(file, log);
    if (log.laps)
        PutLaps(file, log);
    // Pads with zeros or cuts. A patch beyond this size makes the file longer again.
    if (log.fileSize)
        file.resize(*log.fileSize, '\0');
    for (const auto& [offset, bytes] : log.patches)
        Put(file, offset, bytes);
    return file;
}

// Relies on a new SampleLog having a lap block from the start.
SampleLog WithLapsAt(std::uint32_t offset, std::vector<std::uint32_t> lapTimesMs)
{
    SampleLog log;
    log.laps->offset = offset;
    log.laps->lapTimesMs = std::move(lapTimesMs);
    return log;
}

SampleLog Sized(SampleLog log, std::uint64_t size)
{
    log.fileSize = size;
    return log;
}

SampleLog Patched(SampleLog log, std::uint64_t offset, std::string bytes)
{
    log.patches.emplace_back(offset, std::move(bytes));
    return log;
}

// Changes the two pointers but not the lap times, so the table can claim more or fewer entries
// than are written.
SampleLog WithTable(SampleLog log, std::uint32_t first, std::uint32_t last)
{
    log.laps->firstEntry = first;
    log.laps->lastEntry = last;
    return log;
}

void WriteLog(const std::filesystem::path& path, const SampleLog& log)
{
    const std::string bytes = BuildLog(log);
    // Binary mode keeps the line ends and the other bytes as they were built.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a failure that shows up in the
    // last write.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace lw::sample
