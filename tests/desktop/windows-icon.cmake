# The icon file inside the Windows program is kept in the sources; it must be what the program's
# own drawing gives today.
#   cmake -DDRAWN=<the build's icon file> -DKEPT=<the sources' icon file> -P windows-icon.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DRAWN} ${KEPT} RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "${KEPT} is not the icon the program draws; after a change to the drawing, "
                      "copy ${DRAWN} over it")
endif()
