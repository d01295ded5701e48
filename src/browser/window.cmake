add_library(lw_browser STATIC
  backgroundread.cpp
  checkboxclicks.cpp
  form1.cpp
  form1commands.cpp
  form1controls.cpp
  form1desktop.cpp
  form1list.cpp
  form1logscommands.cpp
  inputblocker.cpp
  interpretermessages.cpp
  logactions.cpp
  logsearch.cpp
  logstatusbar.cpp
  logtablemodel.cpp
  readprogress.cpp
  searchtexts.cpp
  storedlayout.cpp
)
target_include_directories(lw_browser PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lw_browser PUBLIC lw_browser_logic lw_layout lw_settings lw_about lw_operations lw_safekeeping
  lw_bests lw_charts lw_ui lw_version Qt6::Widgets Qt6::Concurrent)
