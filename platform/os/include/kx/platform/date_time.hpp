// Wall-clock time: the current moment with the local zone's offset, local calendar dates, and
// stored Unix times written as UTC clock time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kx::platform {

// One moment, with the offset of the local zone from UTC at that moment (positive east of UTC,
// daylight saving included).
struct LocalTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::seconds utc_offset{0};
};

// Now, with the zone offset the system gives for now (it follows a changed zone at the next
// call). When the system cannot tell the offset it is 0. Never fails.
LocalTime local_time_now();

// Where every "now" of the interface comes from; tests put a fixed clock in its place.
using WallClock = std::function<LocalTime()>;

// The calendar date at the moment in its own zone: the UTC time plus the offset, so the date
// moves a day forward or back when the offset crosses midnight.
std::chrono::year_month_day local_date(const LocalTime& time);

// Unix seconds as "dd.mm HH:MM" / "YYYY-MM-DD HH:MM" in UTC (day, month, hour and minute with
// two digits, the year padded with zeros to four characters, "-005" for 5 BC). A time whose
// year lies outside -32767..32767 gives an empty text.
std::string format_utc_day_month_time(std::int64_t unix_seconds);
std::string format_utc_date_time(std::int64_t unix_seconds);

}  // namespace kx::platform
