#pragma once

// <windows.h> as the Windows layer and its tests use it. The header maps DeleteFile and
// SetCurrentDirectory to DeleteFileA/W and SetCurrentDirectoryA/W, which would rename the
// functions of lw::platform that carry the same names; those two mappings are taken back here,
// and the W functions are called by their full names everywhere.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef DeleteFile
#undef SetCurrentDirectory
