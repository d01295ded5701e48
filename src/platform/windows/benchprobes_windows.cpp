// The benchmarks' probes on Windows: the working set for the memory, the heap's own compaction;
// an ordinary program cannot empty the system's file cache.
#include "platform/benchprobes.h"

#include "platform/windows/win32.h"

#include <malloc.h>
#include <psapi.h>

namespace lw::platform::bench {

std::size_t ResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.WorkingSetSize;
}

void ReturnFreedMemory()
{
    _heapmin();
}

bool DropPageCache()
{
    return false;
}

}  // namespace lw::platform::bench
