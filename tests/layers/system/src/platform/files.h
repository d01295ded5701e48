#pragma once
#ifndef _WIN32
#endif
