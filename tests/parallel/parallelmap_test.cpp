/*
 * Drives ParallelMap with small counting functions and checks what comes back through the result
 * and the MapControl given to it. The functions touch shared counters from several threads, hence
 * the atomics and the mutex; these are looked at only once ParallelMap has returned. Full runs
 * must fill every slot, while a cancel or an exception must end the work early.
 */
#include "parallel/parallelmap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace lw::parallel {
namespace {

// The added 1 makes the result for index 0 differ from a slot left at zero.
std::size_t Square(std::size_t i) { return i * i + 1; }

struct MapCase {
    std::size_t count;
    unsigned threads;
};

// Calls finish out of order (every seventh item waits), yet the results stand in index order,
// and every item is worked on exactly once.
TEST(ParallelMapTest, GivesEachResultOnceInIndexOrder)
{
    // Includes no items, more threads than items (1 on 4) and counts that do not divide evenly
    // (333 on 64).
    const MapCase cases[] = {{0, 4}, {1, 4}, {7, 3}, {8, 1}, {9, 2}, {1000, 16}, {1000, 1}, {333, 64}};
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> calls(c.count);
        MapControl control;
        const auto results = ParallelMap(
            c.count,
            [&](std::size_t i) {
                ++calls[i];
                if (i % 7 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                return Square(i);
            },
            control, c.threads);
        ASSERT_TRUE(results) << c.count << " on " << c.threads;
        ASSERT_EQ(results->size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ((*results)[i], Square(i)) << i;
            EXPECT_EQ(calls[i].load(), 1) << i;
        }
        EXPECT_EQ(control.total.load(), c.count);
        EXPECT_EQ(control.done.load(), c.count);
    }
}

TEST(ParallelMapTest, RunsOnTheThreadsAskedFor)
{
    std::mutex mutex;
    std::set<std::thread::id> seen;
    MapControl control;
    ParallelMap(
        64,
        [&](std::size_t) {
            // The wait stands before the lock, so calls overlap and one thread cannot easily take
            // all 64 items before another starts.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
            return 0;
        },
        control, 4);
    EXPECT_GT(seen.size(), 1u);
    EXPECT_LE(seen.size(), 4u);
    EXPECT_GE(WorkerCount(), 1u);
}

// A cancel stops every thread after the item it is on; no result is given.
TEST(ParallelMapTest, StopsSoonWhenCancelled)
{
    constexpr std::size_t Count = 100000;
    constexpr unsigned Threads = 4;
    std::atomic<std::size_t> calls{0};
    MapControl control;
    const auto results = ParallelMap(
        Count,
        [&](std::size_t i) {
            // The atomic increment gives each call its own number, so exactly one call cancels.
            if (++calls == 100)
                control.cancel();
            return i;
        },
        control, Threads);
    EXPECT_FALSE(results);
    EXPECT_LT(control.done.load(), Count);
    // With 4 threads the bound is 100 + 64 + 1 = 165, so at most 64 calls may follow the
    // cancelling one.
    EXPECT_LT(calls.load(), 100 + Threads * 2 * 8 + 1);
}

TEST(ParallelMapTest, HandsTheFirstFailureBackToTheCaller)
{
    std::atomic<std::size_t> calls{0};
    MapControl control;
    EXPECT_THROW(ParallelMap(
                     10000,
                     [&](std::size_t i) {
                         ++calls;
                         if (i == 37)
                             throw std::runtime_error("unreadable");
                         return i;
                     },
                     control, 4),
                 std::runtime_error);
    // Item 37 throws, so reaching 10000 calls would mean the others ran on regardless.
    EXPECT_LT(calls.load(), 10000u);
}

}  // namespace
}  // namespace lw::parallel
