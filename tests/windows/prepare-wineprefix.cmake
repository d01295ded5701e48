# Makes the Wine prefix of the Windows tests ready once:
#   cmake -DWINE=... -DWINESERVER=... -DPREFIX=... -P prepare-wineprefix.cmake
# The marker is written only after a complete start, so an interrupted one is repeated.
set(ready ${PREFIX}/lapwarden-ready)
if(EXISTS ${ready})
  return()
endif()
execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wineboot failed in ${PREFIX}: ${result}")
endif()
# The tests start a new Wine server of their own, with the display they are given.
execute_process(COMMAND ${WINESERVER} -w)
file(TOUCH ${ready})
