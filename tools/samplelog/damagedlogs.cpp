/*
 * Takes sound logs, changes them through small helpers, and writes each result under its file
 * name. The helpers take the log by value and return the changed copy, so calls nest and the
 * shared good log stays as it was.
 */
#include "damagedlogs.h"

namespace lw::sample {

namespace {

constexpr std::uint32_t P = 9000;   // the lap block, where a case places it
// The lap table starts after the 32 bytes of the block, at 9032, which is also where the writer
// puts it while the signature sits at +16.
constexpr std::uint32_t F = P + 32;

SampleLog Laps(std::vector<std::uint32_t> times)
{
    return WithLapsAt(P, std::move(times));
}

SampleLog Signature(SampleLog log, std::optional<std::int64_t> at)
{
    log.laps->signatureAt = at;
    return log;
}

// A flag of true keeps the part: Without(good, true, false, true) drops the event block alone.
SampleLog Without(SampleLog log, bool marker, bool event, bool laps)
{
    log.marker = marker;
    if (!event)
        log.event.reset();
    if (!laps)
        log.laps.reset();
    return log;
}

SampleLog Windows1252Texts()
{
    SampleLog log = Laps({95000});
    // 0x80 and, below, 0x96 are the euro sign and the en dash in Windows-1252 but control
    // characters in Latin-1, so these texts tell the two apart.
    log.name = "J\xFCrgen \x80";
    log.venue = "N\xFCrburgring \x96 Spa";
    log.setupText = "Fl\xFCgel\t3\r\n";
    return log;
}

}  // namespace

std::vector<std::pair<std::string, SampleLog>> DamagedLogs()
{
    // The cuts follow the layout: 2000 + 64 + 4 ends four bytes into the session text, and F + 6
    // ends halfway through the second lap time.
    const SampleLog good = Laps({0, 95000, 93000});
    return {
        {"empty file.ld", Sized(good, 0)},
        {"marker only.ld", Sized(good, 1)},
        {"pointers only.ld", Sized(good, 40)},
        {"half a header.ld", Sized(good, 900)},
        {"event texts cut.ld", Sized(good, 2000 + 64 + 4)},
        {"pointers past the end.ld", Patched(Patched(good, 20, "\xFF\xFF\xFF"), 36, "\xFF\xFF\xFF")},
        {"no marker.ld", Without(good, false, true, true)},
        {"no event block.ld", Without(good, true, false, true)},
        {"no lap block.ld", Without(good, true, true, false)},
        {"no signature.ld", Signature(good, std::nullopt)},
        {"signature before the block.ld", Signature(Laps({20000}), -1)},
        {"signature too far.ld", Signature(Laps({95000}), 200)},
        {"only short laps.ld", Laps({0, 30000, 12000})},
        {"empty lap table.ld", Laps({})},
        {"last far beyond the file.ld", WithTable(Laps({95000, 94000}), F, F + (400u << 20))},
        {"last at the top of the range.ld", WithTable(Laps({95000}), F, 0xFFFFFFFFu)},
        {"first past the end.ld", WithTable(Laps({}), 50000, 50400)},
        {"first above last.ld", WithTable(Laps({95000}), F, F - 10)},
        {"cut inside the table.ld", Sized(Laps({95000, 94000, 93000}), F + 6)},
        {"cut inside the block.ld", Sized(Laps({95000}), P + 6)},
        {"cut inside the signature.ld", Sized(Laps({95000}), P + 20)},
        {"texts in Windows-1252.ld", Windows1252Texts()},
    };
}

void WriteDamagedLogs(const std::filesystem::path& folder)
{
    for (const auto& [name, log] : DamagedLogs())
        WriteLog(folder / name, log);
}

}  // namespace lw::sample
