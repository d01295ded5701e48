// The runner of reads off the caller's thread: the typed result reaches its finish on the
// caller's thread, a cancelled read finishes with nothing, one read runs at a time, and a finish
// may start the next read.
#include "loglist/readrunner.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace lw {
namespace {

using Names = std::vector<std::string>;

// Work that waits until it is cancelled or released, then gives its names.
ReadRunner::Work<Names> Waiting(const std::atomic<bool>& release, Names names)
{
    return [&release, names](parallel::MapControl& control) -> std::optional<Names> {
        while (!release.load() && !control.isCancelled())
            QThread::msleep(1);
        if (control.isCancelled())
            return std::nullopt;
        return names;
    };
}

bool WaitUntilIdle(const ReadRunner& runner)
{
    return QTest::qWaitFor([&runner] { return !runner.isRunning(); }, 10000);
}

TEST(ReadRunnerTest, HandsTheResultToItsFinishOnTheCallersThread)
{
    ReadRunner runner;
    QSignalSpy finished(&runner, &ReadRunner::finished);
    std::atomic<bool> release{true};
    std::optional<Names> got;
    QThread* finishedOn = nullptr;
    ASSERT_TRUE(runner.start<Names>(Waiting(release, {"a.ld", "b.ld"}), [&](std::optional<Names> result) {
        got = std::move(result);
        finishedOn = QThread::currentThread();
    }));
    ASSERT_TRUE(WaitUntilIdle(runner));
    EXPECT_EQ(got, (Names{"a.ld", "b.ld"}));
    EXPECT_EQ(finishedOn, QThread::currentThread());
    EXPECT_EQ(finished.count(), 1);
}

TEST(ReadRunnerTest, RunsOneReadAtATimeAndACancelledOneFinishesWithNothing)
{
    ReadRunner runner;
    std::atomic<bool> release{false};
    int finishes = 0;
    std::optional<Names> got = Names{"not yet"};
    ASSERT_TRUE(runner.start<Names>(Waiting(release, {"a.ld"}), [&](std::optional<Names> result) {
        ++finishes;
        got = std::move(result);
    }));
    EXPECT_FALSE(runner.start<Names>(Waiting(release, {"b.ld"}), [&](std::optional<Names>) { ++finishes; }));

    runner.cancel();
    ASSERT_TRUE(WaitUntilIdle(runner));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(got, std::nullopt);
}

TEST(ReadRunnerTest, StopWaitsForTheWorkAndFinishesItOnce)
{
    ReadRunner runner;
    std::atomic<bool> release{false};
    int finishes = 0;
    ASSERT_TRUE(runner.start<Names>(Waiting(release, {"a.ld"}), [&](std::optional<Names>) { ++finishes; }));
    runner.stop();
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(finishes, 1);
    // The watcher's own report of the end comes later and finishes nothing again.
    QTest::qWait(50);
    EXPECT_EQ(finishes, 1);
}

TEST(ReadRunnerTest, AFinishMayStartTheNextReadWhichGetsItsOwnResult)
{
    ReadRunner runner;
    std::atomic<bool> release{true};
    std::optional<Names> second;
    ASSERT_TRUE(runner.start<Names>(Waiting(release, {"first"}), [&](std::optional<Names>) {
        EXPECT_TRUE(runner.start<Names>(Waiting(release, {"second"}),
                                        [&](std::optional<Names> result) { second = std::move(result); }));
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 10000));
    EXPECT_EQ(second, Names{"second"});
    EXPECT_TRUE(WaitUntilIdle(runner));
}

TEST(ReadRunnerTest, GoingAwayStopsTheWorkWithoutFinishingIt)
{
    std::atomic<bool> release{false};
    bool finished = false;
    {
        ReadRunner runner;
        ASSERT_TRUE(runner.start<Names>(Waiting(release, {"a.ld"}), [&](std::optional<Names>) { finished = true; }));
    }
    QTest::qWait(20);
    EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace lw
