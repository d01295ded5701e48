/*
 * Fills a temporary folder with generated logs for the benchmarks to read. Each log's contents
 * follow from its index alone, so folders of equal size hold equal logs from run to run. The
 * constructor makes the folder first and then writes the logs into it; the destructor deletes the
 * folder, so the object must outlive every read of its files.
 */
#include "benchlogs.h"

#include "samplelog.h"

#include <array>
#include <cstdio>
#include <random>
#include <system_error>
#include <string>

namespace lw::bench {

namespace {

// Everything lies inside the 1800-byte header's unused middle, so that each file is 1800 bytes.
constexpr std::uint32_t EventOffset = 480;      // texts at 480, 544, 608
constexpr std::uint32_t LapBlockOffset = 720;   // block, signature at +16, table from +32
constexpr std::uint64_t FileSize = 1800;

constexpr std::array Venues = {"Monza", "Circuit de Spa", "Spa", "Magny-Cours", "Anderstorp", "Brno",
                               "Donington", "Enna", "Estoril", "Barcelona", "Oschersleben", "A1-Ring"};
constexpr std::array Cars = {"Ferrari 550 Maranello", "Lister Storm", "Saleen S7-R", "Porsche 911 GT3-RS",
                             "Chrysler Viper GTS-R", "Lamborghini Murcielago", "BMW M3 GTR"};
constexpr std::array Sessions = {"Practice 1", "Qualify", "Warmup", "Race"};
constexpr std::array Weathers = {"Dry", "Rain", "Overcast"};

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

sample::SampleLog VariedLog(int index)
{
    // Log 100 is dated 09/05/2004 at 14:40, at Anderstorp, with two laps of 0 and 166629 ms. The
    // different divisors make the fields change at different rates, but as 4 divides 12, a venue
    // keeps the same session.
    sample::SampleLog log;
    log.date = TwoDigits(index / 12 % 28 + 1) + "/" + TwoDigits(index % 12 + 1) + "/" + std::to_string(2003 + index % 3);
    log.time = TwoDigits(index / 7 % 24) + ":" + TwoDigits(index % 60);
    log.name = "Driver " + std::to_string(index % 5);
    log.venue = Venues[index % Venues.size()];
    log.car = Cars[index / 3 % Cars.size()];
    log.setup = "Setup " + std::to_string(index % 9);
    log.event = sample::EventBlock{EventOffset, "Round " + std::to_string(index % 10),
                                   Sessions[index % Sessions.size()], Weathers[index / 5 % Weathers.size()]};
    log.fileSize = FileSize;
    log.laps->offset = LapBlockOffset;
    const int laps = index % 11 + 1;
    for (int lap = 0; lap < laps; ++lap)
        log.laps->lapTimesMs.push_back(lap == 0 ? 0 : 80000 + static_cast<std::uint32_t>((index * 7919 + lap * 104729) % 90000));
    // This runs last because the lines above need a lap block to write to. The first match wins:
    // log 221, divisible by both 13 and 17, has no block at all.
    if (index % 13 == 0)
        log.laps.reset();
    else if (index % 17 == 0)
        log.laps->signatureAt.reset();
    else if (index % 19 == 0)
        log.laps->lapTimesMs.assign(3, 20000);
    return log;
}

// A folder of our own under the system's temporary folder, never one that another run uses.
std::filesystem::path FreshFolder(int count)
{
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("lapwarden-bench-" + std::to_string(count) + "-" + std::to_string(seed()));
        // A name already taken gives false and another number is tried; other errors throw from
        // create_directory itself.
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
    throw std::filesystem::filesystem_error("cannot create a folder for the benchmark's logs", base,
                                            std::make_error_code(std::errc::file_exists));
}

}  // namespace

BenchFolder::BenchFolder(int count) : path_(FreshFolder(count)), logFolder_(path_)
{
    logFolder_ += std::filesystem::path::preferred_separator;
    for (int i = 0; i < count; ++i)
        sample::WriteLog(path_ / ("log " + std::to_string(i) + ".ld"), VariedLog(i));
}

BenchFolder::~BenchFolder()
{
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor; a failed removal just leaves files behind.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace lw::bench
