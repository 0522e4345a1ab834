#pragma once
// A test whose prerequisite is missing (forged resources, a GL window, a forged pack) stops here.
// Run by hand it is skipped with its reason; under CI (CI=true) it fails, so a broken resource glob
// or a missing EGL driver cannot pass as a row of skips. Use it like GTEST_SKIP():
//   if (!window) KC_PREREQUISITE_MISSING() << "no GL window here";
#include <gtest/gtest.h>

namespace KOR {
// True when the environment variable CI is "true".
bool fUnderCi();
}  // namespace KOR

#define KC_PREREQUISITE_MISSING()                                             \
    return GTEST_MESSAGE_(                                                    \
        ::KOR::fUnderCi() ? "prerequisite missing under CI=true" : "Skipped", \
        ::KOR::fUnderCi() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip)
