add_library(lw_browser_logic STATIC
  logentry.cpp
  loglistloader.cpp
  filters.cpp
  filterbox.cpp
  panerows.cpp
  lapcommands.cpp
  sorttext.cpp
)
target_include_directories(lw_browser_logic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lw_browser_logic PUBLIC Qt6::Core Qt6::Widgets lw_logfile lw_platform lw_operations lw_parallel)
