# The rooms of the source and the floors they stand on, top to bottom: a room includes only its own
# headers and those of rooms on the floors below it, never a room beside it on its own floor or
# one above. Every include names its room's folder. Only the platform layer and the native-path
# conversion ask which system they are built for (#ifdef _WIN32, Q_OS_WIN, __linux__ ...): above
# them the code is the same on every system. Run as
#   cmake -DSOURCE_ROOT=<folder holding src/ and app/> -P check-layers.cmake
# and it fails, naming every include and every system test that breaks the rules.
cmake_minimum_required(VERSION 3.20)

set(floors
  "app"
  "mainwindow"
  "bests charts settings about layout ui"
  "loglist"
  "common"
  "parallel safekeeping operations discovery"
  "logfile"
  "platform")

# The files that may differ between the systems.
set(system_rooms "^src/platform/|^src/common/nativepath\\.h$")
set(system_macros "(^|[^A-Za-z0-9_])(_WIN32|_WIN64|WIN32|__linux__|__unix__|__APPLE__|__MINGW32__|__MINGW64__|__CYGWIN__|Q_OS_[A-Z0-9_]+)([^A-Za-z0-9_]|$)")

set(floor 0)
foreach(rooms IN LISTS floors)
  string(REPLACE " " ";" rooms "${rooms}")
  foreach(room IN LISTS rooms)
    set(floor_of_${room} ${floor})
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()

if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT is not set")
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_ROOT}"
  "${SOURCE_ROOT}/src/*.h" "${SOURCE_ROOT}/src/*.cpp" "${SOURCE_ROOT}/app/*.h" "${SOURCE_ROOT}/app/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources below ${SOURCE_ROOT}")
endif()

set(faults "")
foreach(source IN LISTS sources)
  if(source MATCHES "^app/")
    set(room app)
  else()
    string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" room "${source}")
  endif()
  if(NOT DEFINED floor_of_${room})
    list(APPEND faults "${source}: the room ${room} stands on no floor")
    continue()
  endif()
  if(NOT source MATCHES "${system_rooms}")
    file(STRINGS "${SOURCE_ROOT}/${source}" conditions REGEX "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[ \t(]")
    foreach(line IN LISTS conditions)
      if(line MATCHES "${system_macros}")
        string(STRIP "${line}" line)
        list(APPEND faults "${source}: \"${line}\" asks for the system outside platform/")
      endif()
    endforeach()
  endif()
  file(STRINGS "${SOURCE_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      list(APPEND faults "${source}: \"${included}\" names no room")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" target "${included}")
    if(target STREQUAL room)
      continue()
    endif()
    if(NOT DEFINED floor_of_${target})
      list(APPEND faults "${source}: \"${included}\" is in no room")
    elseif(floor_of_${target} LESS floor_of_${room})
      list(APPEND faults "${source}: \"${included}\" points up, from ${room} to ${target}")
    elseif(floor_of_${target} EQUAL floor_of_${room})
      list(APPEND faults "${source}: \"${included}\" points sideways, from ${room} to ${target}")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes and system tests that break the layers:\n  ${text}")
endif()
message(STATUS "${count} files, every include points down, only platform/ asks for the system")
