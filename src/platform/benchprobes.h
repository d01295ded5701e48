#pragma once

#include <cstddef>

// What the benchmarks ask of the system beside the floors: the process's memory and the page
// cache. Apart from the program's own layer, as the floors are. No Qt here.
namespace lw::platform::bench {

// The memory the process holds in RAM now, in bytes; 0 where it cannot be read.
std::size_t ResidentBytes();

// Gives memory that the process has freed back to the system, so that a growth measured after
// it counts what is held.
void ReturnFreedMemory();

// Empties the system's page cache, so that the next reads come from the disk. False where this
// process may not (it is not root) or the system has no such call.
bool DropPageCache();

}  // namespace lw::platform::bench
