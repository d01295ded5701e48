# tests of the browser: layout
add_executable(lw_windowlayout_pass_test test_windowlayout_pass.cpp)
target_link_libraries(lw_windowlayout_pass_test PRIVATE lw_layout GTest::gtest GTest::gtest_main)
gtest_discover_tests(lw_windowlayout_pass_test DISCOVERY_MODE PRE_TEST)
