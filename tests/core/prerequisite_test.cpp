// The harness's rule for missing prerequisites: a failure under CI, a skip by hand.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/harness/prerequisite.h"

namespace {

// Provokes a missing prerequisite under several values of the CI variable and catches the result,
// so that the expected failure or skip does not count for the test itself. The macro sits in a
// function of its own because in GoogleTest a fatal failure or a skip returns from the function
// containing it, and the loop must go on.
void fMissingWindow() { KC_PREREQUISITE_MISSING() << "no GL window here"; }

TEST(Prerequisite, MissingOneFailsUnderCiAndSkipsByHand) {
    const char* saved = std::getenv("CI");
    // Copied because setenv may invalidate the pointer from getenv. The optional keeps an unset
    // variable apart from an empty one.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    const struct {
        const char* ci;  // null: unset
        bool fails;
    } cases[] = {{"true", true}, {nullptr, false}, {"", false}, {"false", false}, {"1", false}};
    for (const auto& c : cases) {
        if (c.ci)
            setenv("CI", c.ci, 1);
        else
            unsetenv("CI");
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            fMissingWindow();
        }
        const std::string name = c.ci ? c.ci : "(unset)";
        ASSERT_EQ(results.size(), 1) << name;
        const ::testing::TestPartResult& result = results.GetTestPartResult(0);
        EXPECT_EQ(result.fatally_failed(), c.fails) << name;
        EXPECT_EQ(result.skipped(), !c.fails) << name;
        EXPECT_NE(std::string(result.message()).find("no GL window here"), std::string::npos) << name;
    }
    if (previous)
        setenv("CI", previous->c_str(), 1);
    else
        unsetenv("CI");
}

}  // namespace
