# tests of the browser: window
add_executable(lw_logtablemodel_test test_logtablemodel.cpp)
target_link_libraries(lw_logtablemodel_test PRIVATE lw_browser lw_qt_test_main)
gtest_discover_tests(lw_logtablemodel_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)

# A launch from the main window in a process of its own, which the tests kill as a crash would.
add_executable(lw-launch-child launch_child.cpp)
target_link_libraries(lw-launch-child PRIVATE lw_browser Qt6::Test)

add_executable(lw_form1_test test_form1.cpp test_form1_commands.cpp test_form1_interpreter.cpp
  test_form1_safekeeping.cpp)
target_link_libraries(lw_form1_test PRIVATE lw_browser lw_samplelog lw_qt_test_main lw_test_fileprobe)
target_compile_definitions(lw_form1_test PRIVATE LW_LAUNCH_CHILD="$<TARGET_FILE:lw-launch-child>")
add_dependencies(lw_form1_test lw-launch-child)
gtest_discover_tests(lw_form1_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)

add_executable(lw_form1_desktop_test test_form1_desktop.cpp)
target_link_libraries(lw_form1_desktop_test PRIVATE lw_browser lw_samplelog lw_qt_test_main)
gtest_discover_tests(lw_form1_desktop_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)

add_executable(lw_read_window_test test_read_window.cpp)
target_link_libraries(lw_read_window_test PRIVATE lw_browser lw_samplelog lw_qt_test_main)
gtest_discover_tests(lw_read_window_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)

# The log list's search, sorts, counts, keys and menus through the real window.
add_executable(lw_loglist_test test_loglist.cpp test_searchtexts.cpp)
target_link_libraries(lw_loglist_test PRIVATE lw_browser lw_samplelog lw_qt_test_main)
gtest_discover_tests(lw_loglist_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)

# The setup pane's columns line up on a machine whose generic monospace face is proportional.
add_test(NAME setup_font_with_proportional_monospace
  COMMAND lw_form1_test --gtest_filter=StartupTest.ListsHaveTheirColumnsOneInchWide)
set_tests_properties(setup_font_with_proportional_monospace PROPERTIES
  ENVIRONMENT "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/data/fonts/proportional-monospace.conf"
  TIMEOUT 60)
