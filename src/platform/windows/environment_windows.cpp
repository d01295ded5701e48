/*
 * Reads the environment through its wide-character variables, so folder names outside the ANSI
 * code page survive. EnvironmentFolder gives nothing for an unset or empty variable, while
 * HomeFolder turns an unset USERPROFILE into an empty path.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <string>

namespace lw::platform {

namespace {

const wchar_t* WideVariable(const char* name)
{
    // The names asked for are ASCII.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    // The C runtime owns the returned text, so both callers copy it into a path at once.
    return _wgetenv(wideName.c_str());
}

}  // namespace

System ThisSystem() { return System::Windows; }

std::optional<std::filesystem::path> EnvironmentFolder(const char* name)
{
    const wchar_t* value = WideVariable(name);
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder()
{
    const wchar_t* profile = WideVariable("USERPROFILE");
    return profile ? std::filesystem::path(profile) : std::filesystem::path();
}

unsigned UsableCores() { return 0; }

}  // namespace lw::platform
