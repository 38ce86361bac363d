// The fixed calendar of Turkish filing and payment days. Computed from rules on demand, never
// stored; no day is moved for a weekend or a holiday.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// One calendar entry. due_date is "YYYY-MM-DD" (year zero-filled to 4 digits).
struct TakvimKayit {
    std::string id;  // e.g. "kdv-2025-1"
    std::string title;
    std::string kind;
    std::string due_date;
    std::string period;
    std::string description;

    friend bool operator==(const TakvimKayit&, const TakvimKayit&) = default;
};

// The 52 entries due in year y, in building order: for each due month 1..12 the VAT (28th),
// withholding and premium (26th), stamp duty (26th) and Ba-Bs (last day) entries for the
// previous month, and after months 1, 4, 7 and 10 the provisional tax entry due on the 15th of
// the following month. Never fails.
std::vector<TakvimKayit> build_takvim(std::int32_t y);

// The entries of today's year and the next one whose due date is today or later, by due date
// ascending; entries due the same day keep their building order. 104 entries on 1 January,
// 53 on 31 December.
std::vector<TakvimKayit> upcoming_takvim(std::chrono::year_month_day today);

// Days from today to the date in due_date ("YYYY-MM-DD"), negative for a past date. When the
// whole text is not a date, its first 10 bytes are tried (so "2025-03-01T10:00" reads), unless
// they would cut a UTF-8 character. An unreadable text gives 0, as does today.
std::int32_t days_until(std::string_view due_date, std::chrono::year_month_day today);

}  // namespace kx
