#include "parallel/parallelmap.h"

#include "platform/environment.h"

namespace lw::parallel {

// hardware_concurrency counts the machine's cores, also those a CPU affinity keeps this process
// from.
unsigned WorkerCount()
{
    if (const unsigned usable = platform::UsableCores())
        return usable;
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace lw::parallel
