# The rooms of the source and the floors they stand on, top to bottom: a room includes only its own
# headers and those of rooms on the floors below it, never a room beside it on its own floor or
# one above. Every include names its room's folder. Run as
#   cmake -DSOURCE_ROOT=<folder holding src/ and app/> -P check-layers.cmake
# and it fails, naming every include that breaks the rule.
cmake_minimum_required(VERSION 3.20)

set(floors
  "app"
  "mainwindow"
  "bests charts settings about layout ui"
  "loglist"
  "common"
  "parallel safekeeping operations discovery"
  "logfile platform")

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
  message(FATAL_ERROR "includes that break the layers:\n  ${text}")
endif()
message(STATUS "${count} files, every include points down")
