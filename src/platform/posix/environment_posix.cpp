/*
 * Answers questions about the user's surroundings and the machine from environment variables and
 * the scheduler, keeping nothing between calls.
 */
#include "platform/environment.h"

#include <cstdlib>

#ifdef __linux__
#include <sched.h>
#endif

namespace lw::platform {

System ThisSystem() { return System::Posix; }

std::optional<std::filesystem::path> EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home ? std::filesystem::path(home) : std::filesystem::path();
}

unsigned UsableCores()
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Counts the cores this process may run on, not those installed; 0 stands for unknown.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    return 0;
}

}  // namespace lw::platform
