# Cross build for 64-bit Windows with mingw-w64, run under Wine. The parts without Qt:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLAPWARDEN_CORE_ONLY=ON
# The whole program, with a Qt for mingw-w64 unpacked in QTDIR and Debian's Qt as the host tools
# (moc, rcc, uic):
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLAPWARDEN_WINDOWS_QT=QTDIR \
#     -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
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
# The checks that CMake compiles on its own see the Qt folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LAPWARDEN_WINDOWS_QT)
if(LAPWARDEN_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${LAPWARDEN_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${LAPWARDEN_WINDOWS_QT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without Qt the runtime is linked in, so that every .exe runs under Wine without looking for the
# compiler's DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll). Qt's DLLs use those
# DLLs themselves, and a program with them shares them rather than holding a second C++ runtime.
if(NOT LAPWARDEN_WINDOWS_QT)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()

# Programs built here (tests, test discovery) run through Wine.
# Debian keeps wine64 out of PATH; calling it directly spares the wrapper's wine32 notice.
find_program(LAPWARDEN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(LAPWARDEN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LAPWARDEN_WINE})
endif()
