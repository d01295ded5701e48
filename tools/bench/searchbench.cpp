// A search keystroke (the text changes by one character, the shown rows and the counts are
// recomputed and the view is painted) and a header sort, each beside its floor: one scan through
// the prepared texts, and the stable sort of the column's texts alone.
#include "searchbench.h"

#include "loglist/loglistloader.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "loglist/searchtexts.h"
#include "loglist/sorttext.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lw::bench {

namespace {

using Clock = std::chrono::steady_clock;

// measure.h declares Repeats and Timing in lw::bench as well. Including it here would make both
// names ambiguous in RunSearchBenchmarks, which stands outside the unnamed namespace.
constexpr int Repeats = 5;
constexpr double KeystrokeTarget = 30;

// Volatile, so that the compiler has to carry out each store and cannot drop the work whose result
// goes into it.
volatile long long Sink = 0;

double Milliseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both start above any real time, so the first run replaces them.
struct Timing {
    double time = 1e300;
    double floor = 1e300;
};

// prepare comes first here and is not timed. It runs once a run, before work; the floor follows
// work directly and must not depend on the list's state.
Timing BestBeside(const std::function<void()>& prepare, const std::function<void()>& work,
                  const std::function<void()>& floor)
{
    Timing best;
    for (int run = 0; run < Repeats; ++run) {
        prepare();
        best.time = std::min(best.time, Milliseconds(work));
        best.floor = std::min(best.floor, Milliseconds(floor));
    }
    return best;
}

// Rows as a season folder lists them: varied venues, cars, drivers, days and sessions.
std::vector<LogEntry> Rows(int count)
{
    const std::array<const char*, 8> venues{"Monza", "Spa", "Circuit de Spa", "Donington", "Brno", "Anderstorp",
                                            "Magny-Cours", "Estoril"};
    const std::array<const char*, 5> cars{"Ferrari 550 Maranello", "Lister Storm", "Saleen S7-R", "Chrysler Viper GTS-R",
                                          "Lamborghini Murcielago"};
    const std::array<const char*, 4> drivers{"Marco Rossi", "Tom Walker", "Jurgen Muller", "Sebastien Martin"};
    const std::array<const char*, 5> sessions{"Practice 1", "Practice 2", "Qualify", "Warmup", "Race"};
    const std::array<const char*, 3> weather{"Dry", "Light Cloud", "Rain"};
    // A fixed seed: mt19937 gives the same sequence everywhere, so each run of the bench searches
    // and sorts the same rows.
    std::mt19937 random(7);
    // Built as a load builds its rows, from the facts read for each listed file.
    std::vector<platform::ListedFile> listed(static_cast<size_t>(count));
    std::vector<parallel::LogFacts> facts(static_cast<size_t>(count));
    // 7 becomes "07" and 12 stays "12", which keeps the date's parts at fixed places for the
    // substr below.
    auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    for (int i = 0; i < count; ++i) {
        const auto pick = [&](const auto& list) { return std::string(list[random() % list.size()]); };
        parallel::LogFacts& log = facts[static_cast<size_t>(i)];
        log.listed = true;
        log.hasMarker = true;
        log.venue = pick(venues);
        log.name = pick(drivers);
        log.car = pick(cars);
        // The month and the day step together: i = 13 gives "02/14/2005", with the time "13:13"
        // and "Round 2".
        log.date = twoDigits(1 + i % 12) + "/" + twoDigits(1 + i % 28) + "/2005";
        log.time = twoDigits(i % 24) + ":" + twoDigits(i % 60);
        log.setup = log.venue + " quali.svm";
        log.round = "Round " + std::to_string(1 + i % 12);
        log.session = pick(sessions);
        log.weather = pick(weather);
        // The first five characters of the date are its month and day, so i = 13 is named
        // "2005/02/14 13:13 " and its venue. The names exist in memory alone; no file is made for
        // them.
        listed[static_cast<size_t>(i)].name =
            "2005/" + log.date.substr(0, 5) + " " + log.time + " " + log.venue + ".ld";
    }
    std::vector<LogEntry> rows = BuildLogEntries(std::move(listed), facts);
    // Checks rows 0, 7, 14 and so on, so that checkedShown has something to count.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].checked = i % 7 == 0;
    return rows;
}

// The order of the members matters: shown is built on model and view shows shown, and they are
// destroyed in reverse, so that neither model goes while something still uses it.
struct List {
    LogTableModel model;
    LogSearchModel shown{&model};
    QTreeView view;

    explicit List(int count)
    {
        model.setRows(Rows(count));
        // The list starts in date order, so the first switch to the venue in KeystrokeAfterSort is
        // a real change.
        model.setSortColumn(DateTimeColumn, Qt::DescendingOrder);
        model.setSorting(true);
        // Lets the view take one row's height for all, instead of measuring each of up to 100000
        // rows.
        view.setUniformRowHeights(true);
        view.setModel(&shown);
        view.resize(900, 600);
        view.show();
        // The first painting happens here, so that its cost does not fall into the first timed
        // run.
        view.viewport()->repaint();
    }

    // What the window does on a change of the rows: the counts, then the view is painted.
    void show()
    {
        // Asking for both counts puts their cost inside the timed work, and storing them keeps the
        // calls.
        Sink = Sink + shown.rowCount() + shown.checkedShown();
        // repaint paints at once; update would leave the painting to the event loop, after the
        // clock had stopped.
        view.viewport()->repaint();
    }
};

// One scan through the prepared texts laid one after another, counting the matches.
long long SearchFloor(const std::string& all, const QString& text)
{
    // Must not come out empty: the loop below moves on by the length of the word and would stay in
    // one place.
    const QByteArray needle = SearchNeedle(text);
    const std::string_view word(needle.constData(), static_cast<size_t>(needle.size()));
    long long found = 0;
    // Goes on behind each match, so matches do not overlap: "spa" found at 4 continues at 7.
    for (size_t at = all.find(word); at != std::string::npos; at = all.find(word, at + word.size()))
        ++found;
    return found;
}

// Puts the rows' texts into one string, so that the floor is a single pass through memory without
// a step from row to row. The callers build it before the timing starts.
std::string Gathered(const std::vector<LogEntry>& rows)
{
    std::string all;
    for (const LogEntry& row : rows)
        all.append(SearchText(row).toStdString());
    return all;
}

// Each run goes back to before, painted and untimed, so that the timed part is just the change to
// after. Without that, the second run would set a text that is already there.
Timing Keystroke(List& list, const QString& before, const QString& after)
{
    const std::string all = Gathered(list.model.rows());
    return BestBeside([&] { list.shown.setSearchText(before); list.show(); },
                      [&] { list.shown.setSearchText(after); list.show(); },
                      [&] { Sink = Sink + SearchFloor(all, after); });
}

// The first key after a header sort.
Timing KeystrokeAfterSort(List& list)
{
    const std::string all = Gathered(list.model.rows());
    // Kept outside the lambda so that it counts across the runs. The five runs sort by venue,
    // date, venue, date, venue, so each one really changes the column before the key is timed.
    int sorts = 0;
    return BestBeside(
        [&] {
            list.shown.setSearchText({});
            list.model.setSortColumn(++sorts % 2 ? VenueColumn : DateTimeColumn, Qt::AscendingOrder);
            list.show();
        },
        [&] { list.shown.setSearchText(QStringLiteral("s")); list.show(); },
        [&] { Sink = Sink + SearchFloor(all, QStringLiteral("s")); });
}

// The first key after the rows changed, which prepares the texts it compares.
Timing KeystrokeAfterLoad(List& list)
{
    // A copy, as setRows replaces the model's own rows; each run is given the same ones again.
    const std::vector<LogEntry> rows = list.model.rows();
    const std::string all = Gathered(rows);
    return BestBeside(
        [&] {
            list.shown.setSearchText({});
            list.model.setRows(rows);
            list.show();
        },
        [&] { list.shown.setSearchText(QStringLiteral("s")); list.show(); },
        [&] { Sink = Sink + SearchFloor(all, QStringLiteral("s")); });
}

// Clears the search first, so that all rows are shown. Each run then returns to the date order
// untimed, which leaves the timed click a real sort by venue.
Timing HeaderSort(List& list)
{
    list.shown.setSearchText({});
    return BestBeside([&] { list.model.setSortColumn(DateTimeColumn, Qt::DescendingOrder); list.show(); },
                      [&] { list.model.setSortColumn(VenueColumn, Qt::AscendingOrder); list.show(); },
                      [&] {
                          // Gathering the texts is part of the floor's time, along with the sort.
                          // QStringView owns no text, so the vector holds just pointers and
                          // lengths.
                          std::vector<QStringView> texts;
                          texts.reserve(list.model.rows().size());
                          for (const LogEntry& row : list.model.rows())
                              texts.push_back(row.factText(VenueColumn));
                          // The size is always a by-product here: storing it is what keeps the
                          // sort from being dropped.
                          Sink = Sink + static_cast<long long>(SortOrder(texts, false).size());
                      });
}

void PrintRow(const char* what, int count, const Timing& timing)
{
    std::printf("  %-22s %8d %12.2f %12.2f %8.2fx\n", what, count, timing.time, timing.floor,
                timing.time / timing.floor);
}

}  // namespace

// Builds a new list for each size and runs the keystrokes on it one after another. They share that
// list, so each benchmark sets the search text and, where it matters, the order it starts from.
void RunSearchBenchmarks()
{
    std::printf("\nThe log list's search and header sort (model, search layer, shown view; best of %d), ms\n\n",
                Repeats);
    std::printf("  %-22s %8s %12s %12s %9s\n", "command", "rows", "time", "floor", "ratio");
    double keystrokeAt100000 = 0;
    for (int count : {10000, 100000}) {
        List list(count);
        const Timing first = Keystroke(list, QString(), QStringLiteral("s"));
        const Timing third = Keystroke(list, QStringLiteral("sp"), QStringLiteral("spa"));
        const Timing back = Keystroke(list, QStringLiteral("spa"), QStringLiteral("sp"));
        const Timing afterSort = KeystrokeAfterSort(list);
        const Timing afterLoad = KeystrokeAfterLoad(list);
        PrintRow("Search \"\" to \"s\"", count, first);
        PrintRow("Search \"sp\" to \"spa\"", count, third);
        PrintRow("Search \"spa\" to \"sp\"", count, back);
        PrintRow("Search after a sort", count, afterSort);
        PrintRow("Search after a load", count, afterLoad);
        if (count == 100000) {
            // The target is held against the slowest of the five kinds of keystroke, not their
            // average. The size 100000 must stay in the loop, or the last line would report 0 ms.
            keystrokeAt100000 = std::max({first.time, third.time, back.time, afterSort.time, afterLoad.time});
            PrintRow("Header sort (Venue)", count, HeaderSort(list));
        }
        std::fflush(stdout);
    }
    // A slowest keystroke of 45 ms, for example, prints as 1.50x the target of 30.
    std::printf("\nTarget: a search keystroke at 100000 rows within %.0f ms: %.2f ms (%.2fx the target)\n",
                KeystrokeTarget, keystrokeAt100000, keystrokeAt100000 / KeystrokeTarget);
}

}  // namespace lw::bench
