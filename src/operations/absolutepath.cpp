#include "operations/absolutepath.h"

#include <system_error>

namespace lw::operations {

std::filesystem::path AbsolutePath(const std::filesystem::path& path)
{
    if (path.empty())
        return path;
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

}  // namespace lw::operations
