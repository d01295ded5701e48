/*
 * Measures what the accessibility bridge costs a log load, by starting this same program twice as
 * a window, once with the bridge and once without, and loading in each by turns. The bench side
 * starts the listener first, then a pair of windows for each size, and keeps the best times. The
 * window side reports "ready", then answers each line on its standard input with one line of two
 * times in milliseconds. The sides stay in step because a request is sent only after the previous
 * answer was read.
 */
#include "accessibilitybench.h"

#include "benchlogs.h"
#include "mainwindow/form1.h"
#include "platform/benchprobes.h"
#include "windowclick.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace lw::bench {

namespace {

constexpr int Runs = 5;
constexpr int ColdRuns = 2;
constexpr double BridgeTarget = 1.2;
// Judged for the cold loads only; the table prints its silences without a verdict.
constexpr double SilenceTargetMs = 500;
// A window's answer to a load; patient, since a loaded machine and a cold cache are slow.
constexpr int AnswerWaitMs = 300000;
// Time for a fresh window to meet the accessibility bus and to paint before it is timed.
constexpr int SettleMs = 1500;
// The screen is twice this wide (make bench's Xvfb: 2560 pixels).
constexpr int WindowSpacing = 1280;

// The longest time the event loop does not turn, seen by a timer that asks to run every
// millisecond.
class LoopSilence {
public:
    // A coarse timer may drift by a few percent to save wakeups, so the precise type is asked for.
    LoopSilence()
    {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] { turned(); });
    }

    void start()
    {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        tick_.start();
    }

    // The closing turned() counts the gap since the last tick. If the timer ticks at 2 ms and the
    // loop then stands still until the stop at 802 ms, no tick has seen those 800 ms, and only
    // this call records them.
    double stopMs()
    {
        turned();
        tick_.stop();
        return static_cast<double>(longest_) / 1e6;
    }

private:
    // Keeps the widest gap between two calls, in nanoseconds; the first gap runs from start().
    void turned()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Waits by running an event loop, so the window goes on painting and handling events, which a
// plain sleep would prevent.
void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Returns the next line without its line end, or nothing on timeout or exit. Buffered output is
// looked at before the process state, so a line written just before the process ended is still
// delivered. Waiting in slices of 200 ms lets the limit be checked while the process is silent.
std::optional<std::string> ReadLine(QProcess& process, int waitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || waited.elapsed() > waitMs)
            return std::nullopt;
        process.waitForReadyRead(200);
    }
    return process.readLine().trimmed().toStdString();
}

struct Load {
    // Starts above any real time, so that the first run passed to Better() replaces it.
    double whole = 1e300;
    double silence = 1e300;
};

// One of the two windows: a process of its own, with the bridge on or off from its start.
class WindowProcess {
public:
    // The window's left edge at x: the two windows stand side by side, so that neither hides
    // the other and both paint alike.
    WindowProcess(const BenchFolder& folder, bool bridge, int x)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The session's own folder for the windows' sockets, where the system made none.
        static const QTemporaryDir runtime;
        if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // The variable is also removed explicitly, since the child inherits this environment and a
        // value set there would turn the bridge on in the plain window too.
        if (bridge)
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        else
            environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        process_.setProcessEnvironment(environment);
        // Errors go straight to the bench's own error output, apart from the answers read from
        // standard output.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("accessibility-window"), QString::fromStdString(folder.logFolder().string()),
                        QString::number(x)});
        // An empty optional equals no string, so a timeout, an early exit or another first line
        // all leave the window not ready.
        ready_ = ReadLine(process_, AnswerWaitMs) == std::string("ready");
    }

    // Closing the pipe ends the child's input, which makes RunAccessibleWindow leave its loop. A
    // child still running after 30 s is killed, and the last wait collects it.
    ~WindowProcess()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;

    bool ready() const { return ready_; }

    // Sends one request and blocks until its answer; gives nothing unless the answer starts with
    // two numbers.
    std::optional<Load> load(const char* how)
    {
        process_.write(how);
        process_.write("\n");
        process_.waitForBytesWritten(5000);
        const auto answer = ReadLine(process_, AnswerWaitMs);
        Load timed;
        if (!answer || std::sscanf(answer->c_str(), "%lf %lf", &timed.whole, &timed.silence) != 2)
            return std::nullopt;
        return timed;
    }

private:
    QProcess process_;
    bool ready_ = false;
};

// The client on the accessibility bus, started by the bench.
class Listener {
public:
    Listener()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(LW_BENCH_LISTENER), {});
        listening_ = ReadLine(process_, 30000) == std::string("listening");
    }

    ~Listener()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool listening() const { return listening_; }

    // The events since the last question, once they have stopped coming: the count and the
    // commonest kinds.
    std::pair<long, std::string> events()
    {
        process_.write("count\n");
        process_.waitForBytesWritten(5000);
        const auto answer = ReadLine(process_, 120000);
        // The count of -1 marks a missing answer, which no real count can be.
        if (!answer)
            return {-1, "no answer"};
        const auto space = answer->find(' ');
        // Splits at the first space only: "120 focus 80" gives 120 and "focus 80". An answer
        // without a space is all count.
        return {std::stol(answer->substr(0, space)), space == std::string::npos ? "" : answer->substr(space + 1)};
    }

private:
    QProcess process_;
    bool listening_ = false;
};

struct Sized {
    Load without, with;
    long eventsPerLoad = 0;
    std::string kinds;
};

// Each time is minimised by itself, so the two may come from different runs: 900 and 40 ms
// followed by 850 and 60 ms give 850 and 40.
void Better(Load& best, const Load& run)
{
    best.whole = std::min(best.whole, run.whole);
    best.silence = std::min(best.silence, run.silence);
}

// Loads by turns in the two windows, so that a busy machine slows both alike; best of each. The
// events are those that reached the listener during the last load with the bridge.
std::optional<Sized> MeasureSize(const BenchFolder& folder, Listener& listener, const char* how, int runs)
{
    WindowProcess without(folder, false, 0);
    WindowProcess with(folder, true, WindowSpacing);
    if (!without.ready() || !with.ready())
        return std::nullopt;
    // Discards the events of the windows' start, so the first load is counted from zero.
    listener.events();
    Sized sized;
    for (int run = 0; run < runs; ++run) {
        const auto plain = without.load(how);
        const auto bridged = with.load(how);
        if (!plain || !bridged)
            return std::nullopt;
        Better(sized.without, *plain);
        Better(sized.with, *bridged);
        // Asked after every run, because each question begins a new count; asking once at the end
        // would add all the loads together.
        std::tie(sized.eventsPerLoad, sized.kinds) = listener.events();
    }
    return sized;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The ratio is with over without: 230 ms against 200 ms is 1.15 and met, 250 ms is 1.25 and
// missed. Events a row divide by the count, which must not be zero.
void PrintSized(int count, const Sized& s)
{
    const double ratio = s.with.whole / s.without.whole;
    std::printf("  %7d %10.1f %10.1f %7.2fx %-6s %10.1f %10.1f %9ld %8.2f  %s\n", count, s.without.whole, s.with.whole,
                ratio, Verdict(ratio <= BridgeTarget), s.without.silence, s.with.silence, s.eventsPerLoad,
                static_cast<double>(s.eventsPerLoad) / count, s.kinds.c_str());
    std::fflush(stdout);
}

void PrintColdSilence(int count, const Sized& s)
{
    std::printf("  Longest silence in a cold load of %d logs: %.1f ms without the bridge %s, %.1f ms with it %s "
                "(target: at most %.0f ms); the loads took %.1f and %.1f ms\n",
                count, s.without.silence, Verdict(s.without.silence <= SilenceTargetMs), s.with.silence,
                Verdict(s.with.silence <= SilenceTargetMs), SilenceTargetMs, s.without.whole, s.with.whole);
}

}  // namespace

// The sizes must hold at least one count, since the largest is read through the iterator without a
// check for an empty list.
void RunAccessibilityBenchmarks(const std::vector<int>& sizes)
{
    std::printf("\nLoad/Refresh with accessibility active and a client listening: the real window on Xvfb, the\n"
                "AT-SPI bridge on, a client registered for every object, window and focus event; beside the\n"
                "same window without the bridge, loading by turns. ms, best of %d; the longest silence is the\n"
                "longest time the window's event loop did not turn during the load\n\n",
                Runs);
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::printf("  skipped: no display or no session bus (make bench starts both)\n");
        return;
    }
    Listener listener;
    if (!listener.listening()) {
        std::printf("  skipped: the listener could not join the accessibility bus\n");
        return;
    }
    std::printf("  %7s %10s %10s %8s %-6s %10s %10s %9s %8s  %s\n", "logs", "without", "with", "ratio", "1.2x",
                "silence", "silence", "events", "a row", "commonest events (last load)");
    std::optional<Sized> cold;
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    for (int count : sizes) {
        const BenchFolder folder(count);
        const auto sized = MeasureSize(folder, listener, "load", Runs);
        if (!sized) {
            std::printf("  %7d  a window did not answer\n", count);
            continue;
        }
        PrintSized(count, *sized);
        // Dropping the cache here shows whether cold loads are possible at all; the windows drop
        // it again before each one.
        if (count == largest && platform::bench::DropPageCache())
            cold = MeasureSize(folder, listener, "cold", ColdRuns);
    }
    std::printf("\n");
    if (cold)
        PrintColdSilence(largest, *cold);
    else
        std::printf("  The cold loads were skipped: dropping the page cache needs root.\n");
}

// The child's side of WindowProcess. It settles before saying "ready", so that the first timed
// load does not include the window's own start, and it ends each answer with std::endl because the
// bench waits for a flushed line.
int RunAccessibleWindow(const char* folderPath, int x)
{
    auto window = std::make_unique<Form1>();
    window->folders.filename = QString::fromLocal8Bit(folderPath);
    window->show();
    window->move(x, 0);
    Settle(SettleMs);
    std::cout << "ready" << std::endl;

    LoopSilence silence;
    QEventLoop loop;
    // Watching standard input from the event loop keeps the window alive between requests. One
    // line is read per wakeup, which is enough because the bench sends the next only after the
    // answer; a second line already buffered in std::cin would not wake the notifier.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            loop.quit();
            return;
        }
        // Done before the clock starts, so the time to drop the cache is not counted; any other
        // word loads with the cache as it is.
        if (line == "cold")
            platform::bench::DropPageCache();
        // The measurement encloses the click closely, and its timer can tick only when the load
        // lets events run.
        silence.start();
        const Command load = Click(*window, "loadfile");
        const double longest = silence.stopMs();
        std::cout << load.whole << ' ' << longest << std::endl;
    });
    loop.exec();
    return 0;
}

}  // namespace lw::bench
