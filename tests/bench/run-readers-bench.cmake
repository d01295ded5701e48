# Runs the readers' bench on a small folder of logs (through EMULATOR when one is given) and
# checks that it ended well and printed each command's row with a ratio.
set(count 40)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${count}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
message("${output}")
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "the bench ended with ${result}: ${errors}")
endif()
foreach(command "Load/Refresh" "Select empty log" "Sort by lap time")
  if(NOT output MATCHES "\n  ${command} +${count} +[0-9]+\\.[0-9]+ +[0-9]+\\.[0-9]+ +[0-9]+\\.[0-9]+x\n")
    message(FATAL_ERROR "no ratio for ${command}")
  endif()
endforeach()
