// libFuzzer target: every reader and every lap use over arbitrary bytes taken as a log file,
// called directly and as the commands call them, from the threads of the parallel map.
// Besides the sanitizers' findings, it stops on answers that contradict each other or the file.
#include "logfile/lapanalysis.h"
#include "logfile/logreader.h"
#include "parallel/logreads.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes the fuzzer's input to a file, reads it with each reader on one thread, then reads it
// again through the parallel map and compares the answers. The checks rest on relations that hold
// for any bytes: limits that follow from the file's size, and agreement between functions that
// read the same table. A broken relation ends in this function, whose abort makes libFuzzer report
// the input as a crash.
void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "contradiction: %s\n", what);
    std::abort();
}

void ReadEverything(const lw::LogFile& file)
{
    const lw::LogHeader header = lw::ReadLogHeader(file);
    const std::string texts[] = {header.date(), header.time(), header.name(), header.car(), header.venue(), header.setup()};
    // A header text comes from at most 64 bytes, and decoding may turn one byte into as many as
    // three.
    for (const std::string& text : texts)
        Check(text.size() <= 64 * 3, "a header text longer than its field decodes to");
    const lw::EventTexts event = lw::ReadEventTexts(file, header.eventPointer());
    Check(event.round.size() <= 63 * 3 && event.weather.size() <= 63 * 3, "an event text past 63 bytes");
    // The result is dropped here and in the next call, which are made for what the sanitizers may
    // find. The next one asks for the greatest 32-bit length, so the reader has to stop at the end
    // of the file.
    lw::ReadSetupText(file, header.eventPointer());
    lw::ReadLogText(file, header.lapBlockPointer(), 0xFFFFFFFFu);

    const lw::LapSummary listing = lw::ListLaps(file, header);
    const int goodLaps = lw::CountGoodLaps(file, header);
    const lw::LapSummary best = lw::FindBestLap(file, header);
    // An entry takes four bytes, so the file's size limits how many can be listed.
    Check(listing.laps.size() <= file.size() / 4 + 1, "laps listed past the end of the file");
    Check(listing.laps.size() <= lw::MaxListedLaps, "more laps listed than lap numbers go");
    Check(listing.goodLapCount <= lw::MaxGoodLapCount, "good-lap count above its limit");
    // The value for a missing signature is accepted apart from the range, as it is no count of
    // laps.
    Check(goodLaps >= 0 && (goodLaps <= lw::MaxGoodLapCount || goodLaps == lw::GoodLapCountWithoutSignature),
          "good-lap count out of range");
    if (header.lapBlockPointer() == 0 || !header.hasMarker())
        Check(listing.outcome == lw::LapOutcome::NoLapBlock, "laps of a file without a block or a marker");
    // Without a block the three functions must all come back empty. The relations below need a
    // block, hence the early return.
    if (listing.outcome == lw::LapOutcome::NoLapBlock) {
        Check(goodLaps == 0 && !best.bestLap && best.outcome == lw::LapOutcome::NoLapBlock, "laps without a block");
        return;
    }
    if (listing.outcome == lw::LapOutcome::LapsRead) {
        Check(listing.bestLap == best.bestLap, "the listing and the best-lap use disagree");
        for (const lw::Lap& lap : listing.laps)
            lw::FormatLapTime(lap.timeMs);
    }
    // The count and the listing look for the signature in windows of their own. If the count's
    // window holds it, the listing must have found it too, and both must arrive at the same
    // number.
    if (lw::HasInterpreterSignature(file, header.lapBlockPointer(), lw::ld::GoodLapCountWindow))
        Check(listing.outcome == lw::LapOutcome::LapsRead && goodLaps == listing.goodLapCount,
              "the count window holds the signature the listing window lacks");
    lw::FormatEntryCount(listing.entryCount);
}

// The same file read by several threads at once gives each of them what one plain read gives.
void ReadFromThePool(const std::filesystem::path& folder, const std::filesystem::path& name, const lw::LogFile& file)
{
    // Eight entries with the same name make the threads open and read one file at the same time.
    constexpr std::size_t Copies = 8;
    const lw::LogHeader header = lw::ReadLogHeader(file);
    const lw::LapSummary best = lw::FindBestLap(file, header);
    const int goodLaps = lw::CountGoodLaps(file, header);
    const std::vector<std::filesystem::path> names(Copies, name);
    lw::parallel::MapControl bestControl;
    lw::parallel::MapControl countControl;
    const auto bests = lw::parallel::ReadLapSummaries(folder, names, lw::parallel::LapUse::BestLap, bestControl);
    const auto counts = lw::parallel::ReadLapSummaries(folder, names, lw::parallel::LapUse::GoodLapCount, countControl);
    // Comes before the loop, which dereferences both results and indexes them up to Copies.
    Check(bests && counts && bests->size() == Copies && counts->size() == Copies, "the pool lost a log");
    for (std::size_t i = 0; i < Copies; ++i) {
        Check((*bests)[i].bestLap == best.bestLap && (*bests)[i].outcome == best.outcome, "a pool's best lap differs");
        Check((*counts)[i].goodLapCount == goodLaps, "a pool's good-lap count differs");
    }
    const std::vector<lw::platform::ListedFile> candidates(Copies, lw::platform::ListedFile{name, 0});
    lw::parallel::MapControl loadControl;
    const auto facts = lw::parallel::ReadListedLogs(folder, candidates, loadControl);
    Check(facts && facts->size() == Copies, "the pool lost a listed log");
    // The single read is first checked against the header and then serves as the measure for the
    // parallel ones. The venue is compared only where the header has its marker.
    const lw::parallel::LogFacts serial = lw::parallel::ReadListedLog(folder, candidates[0]);
    Check(serial.hasMarker == header.hasMarker() && (!serial.hasMarker || serial.venue == header.venue()),
          "the load's read disagrees with the header");
    for (const auto& read : *facts)
        Check(read == serial, "a pool's row facts differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The readers work on files, as the program does; the input goes to one in the working folder.
    static const std::filesystem::path folder = std::filesystem::current_path() / "";
    static const std::filesystem::path name = "fuzz-input.ld";
    static const std::filesystem::path path = folder / name;
    {
        // The inner scope closes the stream, so the bytes are written out before the file is
        // opened for reading. Truncating removes the tail of a longer earlier input. The name is
        // fixed, so two fuzzers need separate working folders.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const lw::LogFile file(path);
    // An incomplete write would have the checks judge other bytes than the input libFuzzer saves.
    Check(file.isOpen() && file.size() == size, "the input file reads back at another size");
    ReadEverything(file);
    ReadFromThePool(folder, name, file);
    return 0;
}
