# The Windows build of this same source tree, cross-compiled with mingw-w64 into windows/ as part
# of the native build. With the Qt for mingw-w64 that LAPWARDEN_WINDOWS_QT_ARCHIVE names, it is the
# whole program with its window and its tests; without it, the parts without Qt alone.
# Sets LAPWARDEN_WINDOWS_BUILD (whether there is a cross build at all), LAPWARDEN_WINDOWS_QT (the
# unpacked Qt, or empty), LAPWARDEN_WINDOWS_BINARY_DIR and the target lapwarden_windows.
set(LAPWARDEN_WINDOWS_BUILD OFF)
set(LAPWARDEN_WINDOWS_QT "")
set(LAPWARDEN_WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)

find_program(LAPWARDEN_CROSS_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
find_program(LAPWARDEN_WINE_PROGRAM NAMES wine64 wine PATHS /usr/lib/wine)
if(NOT LAPWARDEN_CROSS_CXX OR NOT LAPWARDEN_WINE_PROGRAM)
  message(WARNING "mingw-w64 or Wine is missing: the Windows build and its tests are left out")
  return()
endif()
set(LAPWARDEN_WINDOWS_BUILD ON)

set(LAPWARDEN_WINDOWS_QT_ARCHIVE "${CMAKE_SOURCE_DIR}/../shared/qt-mingw/qt-6.4.2-mingw64.tar.xz" CACHE FILEPATH
    "Qt 6.4.2 for mingw-w64 as a .tar.xz, with SHA256SUMS beside it: the Windows build of the window")

# The archive is unpacked only once its checksum matches the one SHA256SUMS beside it gives, and
# again whenever it changes. A mismatch stops the configure: a Qt that is not the one named is
# never built with or run.
function(lapwarden_unpack_windows_qt archive into result)
  get_filename_component(folder ${archive} DIRECTORY)
  get_filename_component(name ${archive} NAME)
  set(sums ${folder}/SHA256SUMS)
  if(NOT EXISTS ${sums})
    message(FATAL_ERROR "${sums} is missing: the Qt archive LAPWARDEN_WINDOWS_QT_ARCHIVE names cannot be checked")
  endif()
  file(STRINGS ${sums} lines REGEX " [ *]?${name}$")
  string(REGEX MATCH "^[0-9a-fA-F]+" expected "${lines}")
  file(SHA256 ${archive} actual)
  if(NOT expected OR NOT actual STREQUAL expected)
    message(FATAL_ERROR "${archive} does not match its checksum in ${sums} "
                        "(expected '${expected}', found '${actual}'); it is not used")
  endif()
  set(stamp ${into}/unpacked-sha256)
  if(EXISTS ${stamp})
    file(READ ${stamp} unpacked)
  endif()
  if(NOT unpacked STREQUAL actual)
    file(REMOVE_RECURSE ${into})
    file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${into})
    file(WRITE ${stamp} ${actual})
  endif()
  file(GLOB config ${into}/*/lib/cmake/Qt6/Qt6Config.cmake)
  if(NOT config)
    message(FATAL_ERROR "${archive} holds no Qt 6 for CMake (lib/cmake/Qt6/Qt6Config.cmake)")
  endif()
  list(GET config 0 config)
  get_filename_component(prefix ${config}/../../../.. ABSOLUTE)
  set(${result} ${prefix} PARENT_SCOPE)
endfunction()

if(EXISTS ${LAPWARDEN_WINDOWS_QT_ARCHIVE})
  lapwarden_unpack_windows_qt(${LAPWARDEN_WINDOWS_QT_ARCHIVE} ${CMAKE_BINARY_DIR}/qt-mingw LAPWARDEN_WINDOWS_QT)
  message(STATUS "Windows build with the window: Qt for mingw-w64 in ${LAPWARDEN_WINDOWS_QT}")
else()
  message(WARNING "No Qt for mingw-w64 at LAPWARDEN_WINDOWS_QT_ARCHIVE=${LAPWARDEN_WINDOWS_QT_ARCHIVE}: "
                  "the Windows build holds the parts without Qt alone, and the test "
                  "windows_window_tests_under_wine fails until the variable names the archive")
endif()

# mingw-w64 accepts what Microsoft's compiler rejects: POSIX headers it brings along (msvc-missing/
# holds one that fails for each), variable-length arrays and arithmetic on void pointers. The
# cross build refuses them too, so that a user's MSVC build does not find them first.
set(LAPWARDEN_AS_MSVC_FLAGS
    "-I${CMAKE_SOURCE_DIR}/tests/windows/msvc-missing -Werror=vla -Werror=pointer-arith")

if(LAPWARDEN_WINDOWS_QT)
  # Debian's Qt of the same version runs moc, rcc and uic for the Windows build.
  set(windows_build_kind
    -DLAPWARDEN_CORE_ONLY=OFF
    -DLAPWARDEN_WINDOWS_QT=${LAPWARDEN_WINDOWS_QT}
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake)
else()
  set(windows_build_kind -DLAPWARDEN_CORE_ONLY=ON)
endif()

include(ExternalProject)
ExternalProject_Add(lapwarden_windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${LAPWARDEN_WINDOWS_BINARY_DIR}
  PREFIX ${CMAKE_BINARY_DIR}/windows-project
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    ${windows_build_kind}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${LAPWARDEN_AS_MSVC_FLAGS}"
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
  # The cross build keeps its own dependencies; its build tool decides what is out of date.
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
)

# `make package-windows`: build/lapwarden-<version>-windows-x64.zip (desktop/windows/package.sh).
if(LAPWARDEN_WINDOWS_QT)
  find_program(LAPWARDEN_CROSS_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
  set(LAPWARDEN_WINDOWS_PACKAGE_COMMAND ${CMAKE_SOURCE_DIR}/desktop/windows/package.sh
      ${LAPWARDEN_WINDOWS_BINARY_DIR} ${LAPWARDEN_WINDOWS_QT} ${LAPWARDEN_CROSS_OBJDUMP} ${LAPWARDEN_CROSS_CXX}
      ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR})
  add_custom_target(package-windows
    COMMAND ${LAPWARDEN_WINDOWS_PACKAGE_COMMAND} ${CMAKE_BINARY_DIR}
    DEPENDS lapwarden_windows
    USES_TERMINAL)
else()
  add_custom_target(package-windows
    COMMAND ${CMAKE_COMMAND} -E echo
      "No Qt for mingw-w64 at LAPWARDEN_WINDOWS_QT_ARCHIVE=${LAPWARDEN_WINDOWS_QT_ARCHIVE}: no Windows package"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
