# Cross build for 64-bit Windows with mingw-w64, run under Wine:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLAPWARDEN_CORE_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LAPWARDEN_MINGW_TRIPLET x86_64-w64-mingw32)

# The posix flavour of the compiler brings std::thread and std::mutex; the win32 flavour lacks
# them in GCC 12.
find_program(LAPWARDEN_MINGW_CXX NAMES ${LAPWARDEN_MINGW_TRIPLET}-g++-posix ${LAPWARDEN_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(LAPWARDEN_MINGW_CC NAMES ${LAPWARDEN_MINGW_TRIPLET}-gcc-posix ${LAPWARDEN_MINGW_TRIPLET}-gcc
             REQUIRED)
find_program(LAPWARDEN_MINGW_RC NAMES ${LAPWARDEN_MINGW_TRIPLET}-windres)
set(CMAKE_CXX_COMPILER ${LAPWARDEN_MINGW_CXX})
set(CMAKE_C_COMPILER ${LAPWARDEN_MINGW_CC})
if(LAPWARDEN_MINGW_RC)
  set(CMAKE_RC_COMPILER ${LAPWARDEN_MINGW_RC})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${LAPWARDEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime is linked in, so that every .exe runs under Wine without looking for the
# compiler's DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here (tests, test discovery) run through Wine.
# Debian keeps wine64 out of PATH; calling it directly spares the wrapper's wine32 notice.
find_program(LAPWARDEN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(LAPWARDEN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LAPWARDEN_WINE})
endif()
