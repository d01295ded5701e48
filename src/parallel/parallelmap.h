#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

// A bounded parallel map: the one piece through which every command that reads many logs spreads
// its reads over the cores. No Qt here, so that the Windows build runs it too.
namespace lw::parallel {

// What the caller shares with a running map. Any thread may cancel it and read its counts.
struct MapControl {
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> total{0};   // the number of items, once the map has started
    std::atomic<std::size_t> done{0};    // items finished so far

    void cancel() { cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return cancelled.load(std::memory_order_relaxed); }
};

// One thread for each core this process may run on (its affinity, where the system has one),
// at least one.
unsigned WorkerCount();

namespace detail {

// Items are taken a few at a time, so that many short reads do not queue on one counter; a few
// long items are taken one by one, so that each may have a thread of its own.
inline constexpr std::size_t MaxChunkSize = 8;

inline std::size_t ChunkSize(std::size_t count, unsigned threads)
{
    return std::clamp<std::size_t>(count / (std::size_t{threads} * 16), 1, MaxChunkSize);
}

template <typename Result, typename Work>
class Map {
public:
    Map(std::size_t count, std::size_t chunkSize, Work& work, MapControl& control)
        : results_(count), chunkSize_(chunkSize), work_(work), control_(control)
    {
    }

    void runOn(unsigned threads)
    {
        std::vector<std::thread> helpers;
        helpers.reserve(threads - 1);
        for (unsigned i = 1; i < threads; ++i)
            helpers.emplace_back([this] { drain(); });
        drain();
        for (auto& helper : helpers)
            helper.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

    std::vector<Result>& results() { return results_; }

private:
    void drain()
    {
        try {
            while (takeChunk()) {}
        } catch (...) {
            const std::lock_guard lock(failureMutex_);
            if (!failure_)
                failure_ = std::current_exception();
            stopped_.store(true, std::memory_order_relaxed);
        }
    }

    bool takeChunk()
    {
        const std::size_t begin = next_.fetch_add(chunkSize_, std::memory_order_relaxed);
        if (begin >= results_.size())
            return false;
        const std::size_t end = std::min(begin + chunkSize_, results_.size());
        for (std::size_t i = begin; i < end; ++i) {
            if (control_.isCancelled() || stopped_.load(std::memory_order_relaxed))
                return false;
            results_[i] = work_(i);
        }
        control_.done.fetch_add(end - begin, std::memory_order_relaxed);
        return true;
    }

    std::vector<Result> results_;
    const std::size_t chunkSize_;
    Work& work_;
    MapControl& control_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};

}  // namespace detail

// Calls work(i) once for each i in [0, count), on up to `threads` threads (the calling thread is
// one of them), and returns the results in the order of i, whatever order the calls finish in.
// work must be safe to call from several threads at once. Returns nullopt when the control was
// cancelled before every item was done. The first exception a call throws stops the map and is
// thrown again here, once every thread has stopped.
template <typename Work>
auto ParallelMap(std::size_t count, Work&& work, MapControl& control, unsigned threads = WorkerCount())
    -> std::optional<std::vector<std::invoke_result_t<Work&, std::size_t>>>
{
    using Result = std::invoke_result_t<Work&, std::size_t>;
    // std::vector<bool> packs its items into shared words, which threads could not write apart.
    static_assert(!std::is_same_v<Result, bool>, "return a struct or a char, not bool");
    control.total.store(count, std::memory_order_relaxed);
    threads = std::max(threads, 1u);
    const std::size_t chunkSize = detail::ChunkSize(count, threads);
    const std::size_t chunks = (count + chunkSize - 1) / chunkSize;
    const auto used = static_cast<unsigned>(std::clamp<std::size_t>(chunks, 1, threads));
    detail::Map<Result, Work> map(count, chunkSize, work, control);
    map.runOn(used);
    if (control.isCancelled() && control.done.load() < count)
        return std::nullopt;
    return std::move(map.results());
}

}  // namespace lw::parallel
