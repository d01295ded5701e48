// Microsoft's compiler has no <unistd.h>: use the C++ library, or put the code under
// src/platform/posix with its Windows counterpart under src/platform/windows.
#error "<unistd.h> is POSIX only; MSVC does not have it"
