#pragma once

#include "platform/windows/win32.h"

namespace lw::test {

// Wine's ntdll names its version; Windows' does not.
inline bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace lw::test
