/*
 * Turns a Unix second count into UTC calendar parts and prints them as short text, and gives the
 * local date of a LocalTime. split_utc does the day and clock arithmetic for both formatters,
 * which return an empty string for any count whose day lies outside the years -32767 to 32767.
 */
#include <cstdio>
#include <optional>

#include "kx/platform/date_time.hpp"

namespace kx::platform {

namespace {

using namespace std::chrono;

struct UtcClockTime {
    year_month_day date;
    int hour = 0;
    int minute = 0;
};

// The day number is checked before any date arithmetic: the calendar conversion itself would
// overflow for the far ends of a 64-bit second count.
std::optional<UtcClockTime> split_utc(std::int64_t unix_seconds) {
    constexpr std::int64_t seconds_per_day = 86400;
    // Division truncates toward zero, so a negative count is moved down a day: -1 gives day -1 and
    // second 86399, that is 1969-12-31 at 23:59.
    std::int64_t day = unix_seconds / seconds_per_day;
    std::int64_t second_of_day = unix_seconds % seconds_per_day;
    if (second_of_day < 0) {
        --day;
        second_of_day += seconds_per_day;
    }
    static const std::int64_t first_day =
        sys_days{year{-32767} / January / 1}.time_since_epoch().count();
    static const std::int64_t last_day =
        sys_days{year{32767} / December / 31}.time_since_epoch().count();
    if (day < first_day || day > last_day) return std::nullopt;
    // For 90061 seconds: day 1 and 3661 seconds into it, so 1970-01-02 at 01:01.
    return UtcClockTime{year_month_day{sys_days{days{day}}},
                        static_cast<int>(second_of_day / 3600),
                        static_cast<int>(second_of_day % 3600 / 60)};
}

unsigned month_number(const year_month_day& date) {
    return static_cast<unsigned>(date.month());
}

unsigned day_number(const year_month_day& date) {
    return static_cast<unsigned>(date.day());
}

}  // namespace

year_month_day local_date(const LocalTime& time) {
    // The offset is added before flooring to whole days, so the date is the one on the local wall
    // clock.
    return year_month_day{floor<days>(time.utc + time.utc_offset)};
}

std::string format_utc_day_month_time(std::int64_t unix_seconds) {
    const auto time = split_utc(unix_seconds);
    if (!time) return {};
    char text[32];
    // Day first, then month: 90061 prints as "02.01 01:01".
    std::snprintf(text, sizeof text, "%02u.%02u %02d:%02d", day_number(time->date),
                  month_number(time->date), time->hour, time->minute);
    return text;
}

std::string format_utc_date_time(std::int64_t unix_seconds) {
    const auto time = split_utc(unix_seconds);
    if (!time) return {};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d",
                  static_cast<int>(time->date.year()), month_number(time->date),
                  day_number(time->date), time->hour, time->minute);
    return text;
}

}  // namespace kx::platform
