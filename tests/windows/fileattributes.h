#pragma once

#include "platform/windows/win32.h"

#include <filesystem>

namespace lw::test {

// The attributes that decide what the Interpreter sees and whether a log can be changed:
// read-only, hidden and system. Windows reports a normal file as FILE_ATTRIBUTE_NORMAL and
// Wine as FILE_ATTRIBUTE_ARCHIVE (it keeps no archive bit), so a normal file gives 0 here on
// both. A missing file gives INVALID_FILE_ATTRIBUTES.
inline DWORD DosAttributes(const std::filesystem::path& file)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return attributes;
    return attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

}  // namespace lw::test
