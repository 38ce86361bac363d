#include <time.h>

#include "kx/platform/date_time.hpp"

namespace kx::platform {

LocalTime local_time_now() {
    const auto now = std::chrono::system_clock::now();
    const time_t seconds = std::chrono::system_clock::to_time_t(now);
    // localtime_r need not look at TZ again; tzset makes a changed zone count from now on.
    tzset();
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {now, std::chrono::seconds(0)};
    return {now, std::chrono::seconds(local.tm_gmtoff)};
}

}  // namespace kx::platform
