/*
 * Creates a uniquely named folder under the system's temporary path and removes it with its
 * contents on destruction.
 */
#include "tempfolder.h"

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lw::test {

TempFolder::TempFolder()
{
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("lapwarden-test-" + std::to_string(seed()) + "-" + std::to_string(counter++));
        std::error_code error;
        // Returns false for a name already taken, so an existing folder is not adopted and the
        // next attempt draws another name.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::withSeparator() const
{
    auto text = path_.native();
    text += std::filesystem::path::preferred_separator;
    return std::filesystem::path(text);
}

}  // namespace lw::test
