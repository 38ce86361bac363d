#include <windows.h>

#include "kx/platform/date_time.hpp"

namespace kx::platform {

namespace {

std::int64_t ticks_of(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

}  // namespace

LocalTime local_time_now() {
    // FILETIME counts 100-nanosecond ticks from 1601-01-01 UTC.
    constexpr std::int64_t ticks_1601_to_1970 = 116444736000000000;
    FILETIME utc_ticks;
    GetSystemTimePreciseAsFileTime(&utc_ticks);
    const auto since_1970 = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(
        ticks_of(utc_ticks) - ticks_1601_to_1970);
    const std::chrono::system_clock::time_point utc(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since_1970));

    // The zone rules for this very moment (daylight saving included), compared at whole
    // milliseconds on both sides so the difference is the offset alone.
    SYSTEMTIME utc_fields;
    SYSTEMTIME local_fields;
    FILETIME utc_rounded;
    FILETIME local_rounded;
    if (!FileTimeToSystemTime(&utc_ticks, &utc_fields) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc_fields, &local_fields) ||
        !SystemTimeToFileTime(&utc_fields, &utc_rounded) ||
        !SystemTimeToFileTime(&local_fields, &local_rounded)) {
        return {utc, std::chrono::seconds(0)};
    }
    const std::int64_t offset_ticks = ticks_of(local_rounded) - ticks_of(utc_rounded);
    return {utc, std::chrono::seconds(offset_ticks / 10000000)};
}

}  // namespace kx::platform
