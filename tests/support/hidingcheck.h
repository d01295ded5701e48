#pragma once

// A test that guards hiding never skips itself in make test: where the file system keeps no hidden
// mark (or Wine is missing) it fails. Only a developer who says so for an odd file system of their
// own, with LAPWARDEN_TESTS_MAY_SKIP_HIDING=1, gets a skip instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace lw::test {

inline bool HidingTestsMaySkip()
{
    const char* setting = std::getenv("LAPWARDEN_TESTS_MAY_SKIP_HIDING");
    return setting != nullptr && std::string_view(setting) == "1";
}

}  // namespace lw::test

#define LW_CANNOT_TEST_HIDING(why)                                                                   \
    do {                                                                                             \
        if (::lw::test::HidingTestsMaySkip())                                                        \
            GTEST_SKIP() << why;                                                                     \
        FAIL() << why << " (LAPWARDEN_TESTS_MAY_SKIP_HIDING=1 skips the tests of hiding instead)"; \
    } while (false)
