# The parts with Qt are built on Windows by Visual C++ and MinGW alike, but the cross build here
# has no Qt to compile them with. This check stands in for it where it can: no file that includes
# a Qt header may include a header that Visual C++ lacks.
#   cmake -DSOURCE_DIR=... -P qt-sources-portable.cmake
# The folders read are those a Windows build compiles with Qt; the tests that Windows builds
# leave out (see tests/CMakeLists.txt) and the screenshot tool are not read.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/tools/bench/*.cpp ${SOURCE_DIR}/tools/bench/*.h
  ${SOURCE_DIR}/tests/about/*.cpp ${SOURCE_DIR}/tests/about/*.h
  ${SOURCE_DIR}/tests/support/*.cpp ${SOURCE_DIR}/tests/support/*.h)
set(posix_header "^#include <(unistd|dirent|pwd|grp|spawn|signal|poll|pthread|strings|libgen|getopt|fcntl|xdo|sys/[a-z]+|X11/[A-Za-z]+)\\.h>")
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^#include <")
  if(NOT includes MATCHES "#include <Q")
    continue()
  endif()
  foreach(line IN LISTS includes)
    if(line MATCHES "${posix_header}")
      string(APPEND offenders "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "POSIX headers, which Visual C++ lacks or fills with other names; use Qt, the C++ library or the platform layer:${offenders}")
endif()
