#include "platform/logpath.h"

#include "platform/platform.h"

#include <string_view>
#include <system_error>

namespace lw::platform {

namespace {

#ifdef _WIN32
// A colon would name a drive or a stream of the file: either way not a file of this folder.
constexpr std::wstring_view kForbiddenInName{L"/\\:\0", 4};
#else
constexpr std::string_view kForbiddenInName{"/\0", 2};
#endif

bool EndsWithSeparator(const std::filesystem::path::string_type& text)
{
    if (text.empty())
        return false;
    const auto last = text.back();
#ifdef _WIN32
    return last == L'\\' || last == L'/';
#else
    return last == '/';
#endif
}

}  // namespace

bool IsPlainFileName(const std::filesystem::path& name)
{
    const auto& text = name.native();
    if (text.empty() || text.find_first_of(kForbiddenInName.data(), 0, kForbiddenInName.size()) != text.npos)
        return false;
    return name != "." && name != "..";
}

// A folder typed without its trailing separator gets one, so that the path names the file in it
// rather than a sibling of the folder.
std::filesystem::path LogPath(const std::filesystem::path& logFolder, const std::filesystem::path& fileName)
{
    auto text = logFolder.native();
    if (!text.empty() && !EndsWithSeparator(text))
        text += std::filesystem::path::preferred_separator;
    text += fileName.native();
    return std::filesystem::path(text);
}

std::filesystem::path SidecarName(const std::filesystem::path& logName)
{
    std::filesystem::path name = logName;
    return name.replace_extension(".ldx");
}

std::filesystem::path FindSidecar(const std::filesystem::path& logPath)
{
    for (const char* extension : {".ldx", ".LDX"}) {
        std::filesystem::path candidate = logPath;
        candidate.replace_extension(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
    return {};
}

bool DeleteLog(const std::filesystem::path& logFolder, const std::filesystem::path& fileName)
{
    if (fileName.empty())
        return false;
    const std::filesystem::path log = LogPath(logFolder, fileName);
    const std::filesystem::path sidecar = FindSidecar(log);
    if (!DeleteFile(log))
        return false;
    if (!sidecar.empty())
        DeleteFile(sidecar);
    return true;
}

}  // namespace lw::platform
