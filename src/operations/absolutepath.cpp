/*
 * Judges absoluteness from the path's text alone; only a path that fails that test is put to the
 * system to complete.
 */
#include "operations/absolutepath.h"

#include <system_error>

namespace lw::operations {

namespace {

using Path = std::filesystem::path;

// '/' everywhere, '\' as well on Windows: what the system itself takes as a separator.
bool IsSeparator(Path::value_type character)
{
    // A lone character parses as a root directory only when it is a separator, so the library's
    // rule decides.
    return Path(Path::string_type(1, character)).has_root_directory();
}

bool StartsWithTwoSeparators(const Path& path)
{
    const Path::string_type& text = path.native();
    // Two separators with nothing after them name no share or device.
    return text.size() > 2 && IsSeparator(text[0]) && IsSeparator(text[1]);
}

}  // namespace

bool IsAbsolutePath(const Path& path)
{
    return path.is_absolute() || StartsWithTwoSeparators(path);
}

Path AbsolutePath(const Path& path)
{
    if (path.empty() || IsAbsolutePath(path))
        return path;
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

}  // namespace lw::operations
