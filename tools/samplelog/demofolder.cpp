/*
 * Fills a folder with varied logs laid out as a racing calendar: a round is a weekend at one venue
 * with one car, and its sessions follow one another until the wanted number of logs is reached.
 * DemoWriter draws its random values from one generator, so a run with the same seed repeats the
 * folder, while a pick added or removed changes the values drawn after it. The write method sets
 * the calendar, makeLog fills one log in memory, and WriteLog lays out its bytes.
 */
#include "samplelog.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>

namespace lw::sample {

namespace {

struct Venue {
    std::string_view name;
    std::uint32_t lapMs;  // a good lap for a GT car
};

// "Spa" and "Circuit de Spa" both stand here: the game's tracks name the same venue both ways.
constexpr std::array<Venue, 10> Venues{{
    {"Monza", 106000},       {"Spa", 139000},           {"Circuit de Spa", 140500},
    {"Magny-Cours", 99000},  {"Anderstorp", 92000},     {"Brno", 121000},
    {"Donington", 93500},    {"Estoril", 101000},       {"Barcelona", 108000},
    {"Enna-Pergusa", 98500},
}};

constexpr std::array<std::string_view, 7> Cars{
    "Ferrari 550 Maranello", "Lister Storm", "Saleen S7-R", "Chrysler Viper GTS-R",
    "Porsche 996 GT3-RS",    "Ferrari 360 Modena", "Lamborghini Murcielago R-GT"};

// Driver names in the game's code page: 0xE9 is e acute, 0xFC u umlaut.
constexpr std::array<std::string_view, 4> Drivers{"Marco Rossi", "S\xE9" "bastien Martin", "J\xFC" "rgen M\xFC" "ller",
                                                  "Tom Walker"};

constexpr std::array<std::string_view, 5> Weathers{"Clear", "Light Cloud", "Overcast", "Light Rain", "Heavy Rain"};

struct Session {
    std::string_view name;
    int dayOfWeekend;  // 0 Friday .. 2 Sunday
    int hour;
    int minLaps;
    int maxLaps;
};

// In the order of the weekend, which makes the logs of a round run forward in time. No two
// sessions share both day and hour, so their file names differ whatever minute is drawn.
constexpr std::array<Session, 5> Sessions{{
    {"Practice 1", 0, 11, 5, 12},
    {"Practice 2", 0, 15, 5, 12},
    {"Qualify", 1, 14, 3, 8},
    {"Warmup", 2, 10, 2, 5},
    {"Race", 2, 14, 14, 28},
}};

class DemoWriter {
public:
    explicit DemoWriter(unsigned seed) : random_(seed) {}

    void write(const std::filesystem::path& folder, int count);

private:
    // Gives 0 to below - 1, so below must be above zero.
    int pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
    SampleLog makeLog(int index, const Venue& venue, const Session& session, std::string_view car, int round);
    std::vector<std::uint32_t> lapTimes(const Venue& venue, const Session& session);
    std::string setupText(const Venue& venue, std::string_view car);

    std::mt19937 random_;
};

// Pads with a zero, 7 to "07", and the remainder by 100 keeps the result at two digits.
std::string TwoDigits(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

std::vector<std::uint32_t> DemoWriter::lapTimes(const Venue& venue, const Session& session)
{
    // Lap 0 is the out lap from the pits, which the game often stores without a time.
    std::vector<std::uint32_t> laps{pick(2) ? 0u : venue.lapMs + 25000 + static_cast<std::uint32_t>(pick(8000))};
    // Both limits can occur, and the out lap counts as one of the laps: a race has 14 + (0 to 14),
    // so 14 to 28 entries.
    const int count = session.minLaps + pick(session.maxLaps - session.minLaps + 1);
    // From lap 3 on the times drop by 800 ms. At Monza laps 1 and 2 take 106000 to 110499 ms,
    // later ones 105200 to 109699 ms.
    for (int lap = 1; lap < count; ++lap)
        laps.push_back(venue.lapMs + static_cast<std::uint32_t>(pick(4500)) - (lap > 2 ? 800u : 0u));
    return laps;
}

// Tabs separate the columns and CR LF ends the lines. The values are drawn in passing, so the text
// depends on the state of the generator.
std::string DemoWriter::setupText(const Venue& venue, std::string_view car)
{
    const int wing = 3 + pick(12);
    std::string text = "Setup for " + std::string(car) + " at " + std::string(venue.name) + "\r\n\r\n";
    text += "Fuel\t" + std::to_string(40 + pick(60)) + " L\r\n";
    // The rear wing is 2 to 5 steps above the front one.
    text += "Front wing\t" + std::to_string(wing) + "\r\nRear wing\t" + std::to_string(wing + 2 + pick(4)) + "\r\n";
    text += "Gear ratios\t" + std::to_string(10 + pick(6)) + "\t" + std::to_string(14 + pick(5)) + "\t" +
            std::to_string(18 + pick(4)) + "\t21\t23\t25\r\n\r\n";
    // The leading tab leaves the label column empty, so that the wheel names stand above their
    // values in the rows below.
    text += "\tFL\tFR\tRL\tRR\r\n";
    // Draws one value a wheel, from base to base + spread - 1: the pressures run from 165 to 184.
    const auto row = [&](std::string_view label, int base, int spread) {
        text += std::string(label);
        for (int wheel = 0; wheel < 4; ++wheel)
            text += "\t" + std::to_string(base + pick(spread));
        text += "\r\n";
    };
    row("Pressure kPa", 165, 20);
    row("Camber -0.1 deg", 20, 15);
    row("Spring N/mm", 130, 60);
    row("Bump", 4, 8);
    row("Rebound", 6, 8);
    const int frontBrake = 54 + pick(8);
    // The two shares add up to 100, as in 54:46.
    text += "Brake bias\t" + std::to_string(frontBrake) + ":" + std::to_string(100 - frontBrake) + "\r\n";
    return text;
}

// The index counts through the whole folder and picks the odd logs by remainder, so they fall in
// the same places whatever the seed. The regular log is filled first and then spoiled, which keeps
// the number of draws independent of the special cases before it.
SampleLog DemoWriter::makeLog(int index, const Venue& venue, const Session& session, std::string_view car, int round)
{
    SampleLog log;
    log.name = std::string(Drivers[static_cast<std::size_t>(pick(static_cast<int>(Drivers.size())))]);
    log.car = std::string(car);
    log.venue = std::string(venue.name);
    log.setup = std::string(venue.name) + (session.name == "Race" ? " race" : " quali") + ".svm";
    log.event = EventBlock{2000, "Round " + std::to_string(round), std::string(session.name),
                           std::string(Weathers[static_cast<std::size_t>(pick(static_cast<int>(Weathers.size())))])};
    log.setupText = setupText(venue, car);
    log.laps = LapBlock{};
    log.laps->lapTimesMs = lapTimes(venue, session);

    // A few logs of every kind the browser must cope with, at fixed places in the sequence.
    if (index % 9 == 4)
        log.laps->lapTimesMs = {0, 21000};  // left the pits and gave up: no good lap
    // Logs 6, 17, 28 and so on have no lap block at all.
    if (index % 11 == 6)
        log.laps.reset();
    // The block may just have been removed: index 72 leaves 6 by 11 and 7 by 13, so without the
    // second test this would reach into an empty optional.
    if (index % 13 == 7 && log.laps)
        log.laps->signatureAt.reset();
    // Without an event block the setup text moves too, since its place is counted from the block.
    if (index == 3)
        log.event.reset();
    if (index == 10)
        log.marker = false;
    return log;
}

// Stops in the middle of a weekend once count is reached: 36 logs are seven full rounds and the
// first session of the eighth. A count of zero or less writes nothing.
void DemoWriter::write(const std::filesystem::path& folder, int count)
{
    using namespace std::chrono;
    // This date is a Friday, which the day offsets of the sessions rely on.
    sys_days friday = sys_days{year{2005} / January / 7};
    int index = 0;
    for (int round = 1; index < count; ++round) {
        // The calendar runs through the venues in order, so that a short season still visits both Spas.
        const Venue& venue = Venues[static_cast<std::size_t>(round - 1) % Venues.size()];
        // Drawn once a round, so the car stays for the weekend, while makeLog draws a driver for
        // each log.
        const std::string_view car = Cars[static_cast<std::size_t>(pick(static_cast<int>(Cars.size())))];
        for (const Session& session : Sessions) {
            if (index >= count)
                break;
            // The days are added before the date is split into its parts, so a weekend across the
            // end of a month comes out right.
            const year_month_day day{friday + days{session.dayOfWeekend}};
            const unsigned minute = static_cast<unsigned>(pick(60));
            const unsigned second = static_cast<unsigned>(pick(60));
            SampleLog log = makeLog(index++, venue, session, car, round);
            const std::string dd = TwoDigits(static_cast<unsigned>(day.day()));
            const std::string mm = TwoDigits(static_cast<unsigned>(day.month()));
            const std::string yyyy = std::to_string(static_cast<int>(day.year()));
            const std::string hh = TwoDigits(static_cast<unsigned>(session.hour));
            // Day first, as MoTeC's writers store it.
            log.date = dd + "/" + mm + "/" + yyyy;
            log.time = hh + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
            // With the year first, sorting by name gives the order in time. Dashes replace the
            // colons of the time because Windows does not allow colons in file names.
            const std::string fileName = yyyy + "-" + mm + "-" + dd + " " + hh + "-" + TwoDigits(minute) + "-" +
                                         TwoDigits(second) + " " + log.venue + ".ld";
            WriteLog(folder / fileName, log);
        }
        // Whole weeks, one to three, keep the start on a Friday.
        friday += days{7 * (1 + pick(3))};
    }
}

}  // namespace

void WriteDemoFolder(const std::filesystem::path& folder, int count, unsigned seed)
{
    // An existing folder is fine; files of the same name in it are replaced.
    std::filesystem::create_directories(folder);
    DemoWriter(seed).write(folder, count);
}

}  // namespace lw::sample
