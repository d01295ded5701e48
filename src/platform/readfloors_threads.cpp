// The floors' threads, the same on every system.
#include "platform/readfloors.h"

#include <atomic>
#include <thread>

namespace lw::platform::floors {

std::uint64_t SumOnThreads(std::size_t count, unsigned threads, const std::function<std::uint64_t(std::size_t)>& each)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> sum{0};
    auto drain = [&] {
        std::uint64_t own = 0;
        // next++ hands out each index once: with count 3 and two threads, one may take 0 and 2,
        // the other 1; each stops at its first index past the end.
        for (std::size_t i = next++; i < count; i = next++)
            own += each(i);
        sum += own;
    };
    std::vector<std::thread> helpers;
    // The calling thread drains too, so threads 0 or 1 starts no helper.
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back(drain);
    drain();
    for (auto& helper : helpers)
        helper.join();
    return sum;
}

}  // namespace lw::platform::floors
