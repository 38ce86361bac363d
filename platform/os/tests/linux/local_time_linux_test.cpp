/*
 * Checks that local_time_now reports the UTC offset of whatever TZ holds at the moment of the
 * call, with TZ changed several times inside one test, while the fixture puts the caller's TZ back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "kx/platform/date_time.hpp"

namespace kx::platform {
namespace {

using namespace std::chrono_literals;

// Zones written as POSIX rules need no zone database on the machine.
class ZoneFromTz : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    // An absent TZ is removed again rather than written back, so the process ends up in the same
    // zone it started in.
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(ZoneFromTz, TheOffsetFollowsAZoneChangedWhileRunning) {
    const struct {
        const char* tz;
        std::chrono::seconds offset;
    } cases[] = {{"<+03>-3", 3h}, {"UTC0", 0s}, {"<-0530>5:30", -(5h + 30min)}, {"<+14>-14", 14h}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        setenv("TZ", c.tz, 1);
        EXPECT_EQ(local_time_now().utc_offset, c.offset);
    }
}

}  // namespace
}  // namespace kx::platform
