// The benchmarks' probes on Linux: /proc for the memory and the page cache, malloc_trim.
#include "platform/benchprobes.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace lw::platform::bench {

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void ReturnFreedMemory()
{
    malloc_trim(0);
}

bool DropPageCache()
{
    if (geteuid() != 0)
        return false;
    sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3";
    drop.flush();
    return static_cast<bool>(drop);
}

}  // namespace lw::platform::bench
