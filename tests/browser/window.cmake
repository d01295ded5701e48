# tests of the browser: window
add_executable(lw_logtablemodel_test test_logtablemodel.cpp)
target_link_libraries(lw_logtablemodel_test PRIVATE lw_browser lw_qt_test_main)
gtest_discover_tests(lw_logtablemodel_test DISCOVERY_MODE PRE_TEST)

add_executable(lw_form1_test test_form1.cpp test_form1_commands.cpp test_form1_interpreter.cpp)
target_link_libraries(lw_form1_test PRIVATE lw_browser lw_samplelog lw_qt_test_main)
gtest_discover_tests(lw_form1_test DISCOVERY_MODE PRE_TEST)

# The log list's search, sorts, counts, keys and menus through the real window.
add_executable(lw_loglist_test test_loglist.cpp test_searchtexts.cpp)
target_link_libraries(lw_loglist_test PRIVATE lw_browser lw_samplelog lw_qt_test_main)
gtest_discover_tests(lw_loglist_test DISCOVERY_MODE PRE_TEST)
