# tests of the browser: logic
add_executable(lw_browser_logic_test
  test_loader.cpp
  test_filters.cpp
  test_panerows.cpp
  test_lapcommands.cpp
  test_sorttext.cpp
)
target_link_libraries(lw_browser_logic_test PRIVATE lw_browser_logic lw_samplelog lw_test_support GTest::gtest_main)
gtest_discover_tests(lw_browser_logic_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 30)

add_executable(lw_filterbox_test test_filterbox.cpp)
target_link_libraries(lw_filterbox_test PRIVATE lw_browser_logic lw_qt_test_main)
gtest_discover_tests(lw_filterbox_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)

# Browsing through the main window's real controls.
add_executable(lw_browsing_test test_browsing.cpp)
target_link_libraries(lw_browsing_test PRIVATE lw_browser lw_samplelog lw_qt_test_main)
gtest_discover_tests(lw_browsing_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)
