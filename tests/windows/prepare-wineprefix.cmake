# Makes the Wine prefix of the Windows tests ready once:
#   cmake -DWINE=... -DWINESERVER=... -DPREFIX=... -P prepare-wineprefix.cmake
# The marker is written only after a complete start, so an interrupted one is repeated.
set(ready ${PREFIX}/lapwarden-ready)
if(EXISTS ${ready})
  return()
endif()
execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE booted)
# The tests start a new Wine server of their own, with the display they are given.
execute_process(COMMAND ${WINESERVER} -w)
# wineboot's status sometimes carries that of the 32-bit helpers it starts, which a Wine without
# its 32-bit half cannot run (c0000135, a DLL not found: 53 in the low byte) though the prefix is
# whole; a prefix is ready when a program runs in it.
execute_process(COMMAND ${WINE} cmd /c exit RESULT_VARIABLE ran)
execute_process(COMMAND ${WINESERVER} -w)
if(NOT ran EQUAL 0 OR NOT EXISTS ${PREFIX}/system.reg)
  message(FATAL_ERROR "the Wine prefix ${PREFIX} is not ready: wineboot gave ${booted}, a program in it ${ran}")
endif()
file(TOUCH ${ready})
