/*
 * Builds the yearly Turkish tax deadline calendar and answers date questions about it.
 * build_takvim produces 52 entries for one year. upcoming_takvim joins the current and following
 * year, drops entries already past and orders the rest by due date. Every due date is zero-filled
 * "YYYY-MM-DD" text, so plain string comparison follows date order for years 0 to 9999. days_until
 * parses such text back into days, counted from a given day.
 */
#include "kx/data/tax_calendar.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace kx {
namespace {

// Indexed by month number minus one, so January is 0 and December is 11.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
    "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık",
};

// The minus sign counts toward the width, so year -5 is "-005" like any zero-filled field.
std::string zero_filled(std::int64_t value, std::size_t width) {
    // The magnitude is padded first and the sign prepended afterwards. For example, 7 at width 2
    // gives "07", and 12345 at width 4 stays "12345" without being cut.
    std::string digits = std::to_string(value < 0 ? -value : value);
    const std::size_t used = digits.size() + (value < 0 ? 1 : 0);
    if (used < width) digits.insert(0, width - used, '0');
    if (value < 0) digits.insert(0, 1, '-');
    return digits;
}

std::string date_text(std::int64_t year, unsigned month, unsigned day) {
    return zero_filled(year, 4) + "-" + zero_filled(month, 2) + "-" + zero_filled(day, 2);
}

// This is the Gregorian rule, so 2024 and 2000 are leap years but 1900 is not. The zero tests also
// hold for negative years, since -4 % 4 is 0.
bool is_leap_year(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned last_day_of_month(std::int64_t y, unsigned month) {
    switch (month) {
        case 2:
            return is_leap_year(y) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

// The month is not zero-filled: ("kdv", 2025, 3) gives "kdv-2025-3".
std::string entry_id(std::string_view prefix, std::int64_t y, unsigned month) {
    return std::string(prefix) + "-" + std::to_string(y) + "-" + std::to_string(month);
}

// The quarter a provisional tax entry after due month o is for; only o = 1, 4, 7, 10.
std::optional<std::string> quarter_text(std::int64_t y, unsigned o) {
    // January's entry covers the previous year's fourth quarter. For example, y = 2025 and o = 1
    // give "4. çeyrek (Ekim–Aralık) 2024".
    switch (o) {
        case 1:
            return "4. çeyrek (Ekim–Aralık) " + std::to_string(y - 1);
        case 4:
            return "1. çeyrek (Ocak–Mart) " + std::to_string(y);
        case 7:
            return "2. çeyrek (Nisan–Haziran) " + std::to_string(y);
        case 10:
            return "3. çeyrek (Temmuz–Eylül) " + std::to_string(y);
        default:
            return std::nullopt;
    }
}

// Reads "%Y-%m-%d" over the whole text: an optional "-", 1 to 4 year digits, 1 or 2 month
// digits and 1 or 2 day digits, forming a real calendar date.
std::optional<std::chrono::sys_days> parse_date(std::string_view text) {
    // read_number stops at max_digits, so "20255-01-01" fails: the fifth digit is found where "-"
    // is expected. Short fields such as "2025-1-5" are accepted. date.ok() then rejects impossible
    // days such as 2023-02-29.
    std::size_t pos = 0;
    const auto read_number = [&](std::size_t max_digits) -> std::optional<int> {
        const std::size_t start = pos;
        int value = 0;
        while (pos < text.size() && pos - start < max_digits && text[pos] >= '0' &&
               text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == start) return std::nullopt;
        return value;
    };
    const auto expect = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };

    const bool negative = expect('-');
    const auto year = read_number(4);
    if (!year || !expect('-')) return std::nullopt;
    const auto month = read_number(2);
    if (!month || !expect('-')) return std::nullopt;
    const auto day = read_number(2);
    if (!day || pos != text.size()) return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year{negative ? -*year : *year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date};
}

}  // namespace

// Each month o carries deadlines for the previous month, and January's period is December of the
// year before. There are four monthly entries: KDV on the 28th, muhtasar and damga on the 26th,
// and Ba-Bs on the last day of o. A quarterly geçici vergi entry is due on the 15th of month o + 1
// and identified by o + 1. That makes 12 × 4 + 4 = 52 entries, the reserved size. For y = 2025 and
// o = 1, the period is "Aralık 2024", KDV is due "2025-01-28" and gvv-2025-2 is due "2025-02-15".
std::vector<TakvimKayit> build_takvim(std::int32_t year) {
    // 64-bit so that the neighbouring years of the extreme 32-bit years stay defined.
    const std::int64_t y = year;
    std::vector<TakvimKayit> entries;
    entries.reserve(52);
    for (unsigned o = 1; o <= 12; ++o) {
        const unsigned period_month = o == 1 ? 12 : o - 1;
        const std::int64_t period_year = o == 1 ? y - 1 : y;
        const std::string period =
            std::string(kMonthNames[period_month - 1]) + " " + std::to_string(period_year);

        entries.push_back({entry_id("kdv", y, o), "KDV Beyannamesi", "kdv", date_text(y, o, 28),
                           period, period + " KDV beyannamesi verilir ve KDV ödemesi yapılır"});
        entries.push_back({entry_id("mpd", y, o), "Muhtasar & Prim Hizmet", "mpd",
                           date_text(y, o, 26), period,
                           period + " gelir tevkifatı ve SGK prim beyannamesi"});
        entries.push_back({entry_id("dv", y, o), "Damga Vergisi", "dV", date_text(y, o, 26), period,
                           period + " damga vergisi beyannamesi"});
        entries.push_back({entry_id("babs", y, o), "Ba-Bs Formları", "babs",
                           date_text(y, o, last_day_of_month(y, o)), period,
                           period + " Ba/Bs formu bilgileri"});
        if (auto quarter = quarter_text(y, o)) {
            entries.push_back(
                {entry_id("gvv", y, o + 1), "Geçici Vergi", "gVV", date_text(y, o + 1, 15),
                 std::move(*quarter),
                 "Geçici vergi beyannamesi; vergi beyandan itibaren 7 gün içinde ödenir"});
        }
    }
    return entries;
}

// Entries due today are kept, because the test is strictly earlier. The stable sort keeps build
// order among equal dates, so on the 26th the muhtasar entry stays ahead of damga, and this year's
// entries stay ahead of next year's.
std::vector<TakvimKayit> upcoming_takvim(std::chrono::year_month_day today) {
    const int y = static_cast<int>(today.year());
    std::vector<TakvimKayit> entries = build_takvim(y);
    std::vector<TakvimKayit> next_year = build_takvim(y + 1);
    entries.insert(entries.end(), std::make_move_iterator(next_year.begin()),
                   std::make_move_iterator(next_year.end()));

    const std::string today_text =
        date_text(y, static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
    std::erase_if(entries, [&](const TakvimKayit& e) { return e.due_date < today_text; });
    // std::string orders bytes as unsigned with a prefix first: the due-date order.
    std::ranges::stable_sort(entries, std::less<>{}, &TakvimKayit::due_date);
    return entries;
}

// If the whole text is not a date, the first ten characters are tried alone, so "2025-03-28T09:00"
// reads as 2025-03-28. That retry is skipped when byte 10 is a UTF-8 continuation byte, meaning
// the cut would split a character. Unreadable text returns 0, the same as a date equal to today,
// and past dates give negative counts.
std::int32_t days_until(std::string_view due_date, std::chrono::year_month_day today) {
    auto date = parse_date(due_date);
    if (!date && due_date.size() >= 10) {
        const bool cuts_a_character =
            due_date.size() > 10 && (static_cast<unsigned char>(due_date[10]) & 0xC0) == 0x80;
        if (!cuts_a_character) date = parse_date(due_date.substr(0, 10));
    }
    if (!date) return 0;
    return static_cast<std::int32_t>((*date - std::chrono::sys_days{today}).count());
}

}  // namespace kx
