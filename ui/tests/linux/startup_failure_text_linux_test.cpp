#include <gtest/gtest.h>

#include "kx/ui/startup.hpp"

namespace kx {
namespace {

// A start that fails on Linux gives advice that helps there, not the Windows steps.
TEST(StartupFailureText, ThisSystemsAdvice) {
    const std::vector<StartupFailure> failures{{"gl3w (OpenGL)", "no display"}};
    EXPECT_EQ(build_startup_failure_text(failures),
              build_startup_failure_text(failures, platform::OperatingSystem::Linux));
}

}  // namespace
}  // namespace kx
