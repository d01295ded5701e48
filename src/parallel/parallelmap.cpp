#include "parallel/parallelmap.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace lw::parallel {

// hardware_concurrency counts the machine's cores, also those a CPU affinity (taskset, a
// container's CPU set) keeps this process from.
unsigned WorkerCount()
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace lw::parallel
