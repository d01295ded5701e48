/*
 * Defines one variable, and only when MSVC compiles for Windows.
 */
#include "discovery/finder.h"

#if defined(_WIN32) && defined(_MSC_VER)
int roots = 1;
#endif
