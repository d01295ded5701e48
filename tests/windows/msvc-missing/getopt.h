// Microsoft's compiler has no <getopt.h>: use the C++ library, or put the code under
// src/platform/posix with its Windows counterpart under src/platform/windows.
#error "<getopt.h> is POSIX only; MSVC does not have it"
