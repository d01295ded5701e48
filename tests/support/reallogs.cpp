/*
 * Finds the stored logs through a path fixed at compile time and hands tests writable copies,
 * leaving the originals untouched.
 */
#include "reallogs.h"

#include <stdexcept>

namespace lw::test {

std::filesystem::path RealLogsFolder()
{
    return std::filesystem::path(LAPWARDEN_REAL_LOGS);
}

std::filesystem::path CopyRealLog(const std::string& name, const std::filesystem::path& folder,
                                  const std::string& copyName)
{
    const auto source = RealLogsFolder() / name;
    if (!std::filesystem::is_regular_file(source))
        throw std::runtime_error("real log missing: " + source.string());
    const auto target = folder / (copyName.empty() ? name : copyName);
    // Overwriting lets a test copy to the same name again.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    // The copy takes over the source's permissions, so a read-only original would otherwise give a
    // read-only copy.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    return target;
}

}  // namespace lw::test
