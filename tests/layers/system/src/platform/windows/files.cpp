#include "platform/files.h"

#ifdef _WIN32
#endif
