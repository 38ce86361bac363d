/*
 * Checks the tax calendar built for a year, the part of it still ahead of a day, and the day count
 * to a due date. build_takvim(year) gives 52 entries, all due within that year, and January's
 * entries cover December of the year before. upcoming_takvim(day) keeps the entries of that day's
 * year and the next that fall on or after the day, sorted by due date. days_until reads a date
 * from a text's first ten bytes and gives 0 for anything it cannot read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <kx/data.hpp>

namespace kx {
namespace {

using namespace std::chrono;

// Finds an entry by id through a projection on TakvimKayit::id. The pointer aims into entries, so
// the vector must outlive it, and it is null when no id matches.
const TakvimKayit* find_entry(const std::vector<TakvimKayit>& entries, std::string_view id) {
    const auto it = std::ranges::find(entries, id, &TakvimKayit::id);
    return it == entries.end() ? nullptr : &*it;
}

// Gives "id due_date" for the first n entries, or for all of them when there are fewer, so one
// assertion can check the order of a prefix.
std::vector<std::string> ids_and_dates(const std::vector<TakvimKayit>& entries, std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n && i < entries.size(); ++i) {
        out.push_back(entries[i].id + " " + entries[i].due_date);
    }
    return out;
}

TEST(BuildTakvim, FirstMonthOfTheYearInBuildingOrder) {
    const std::vector<TakvimKayit> entries = build_takvim(2024);
    // Within a month, kdv, mpd, dv and babs follow one another, and a quarter's provisional tax
    // sits just before the next month's kdv. kdv is due on the 28th, mpd and dv on the 26th, and
    // babs on the month's last day.
    ASSERT_EQ(entries.size(), 52U);
    const std::vector<TakvimKayit> expected = {
        {"kdv-2024-1", "KDV Beyannamesi", "kdv", "2024-01-28", "Aralık 2023",
         "Aralık 2023 KDV beyannamesi verilir ve KDV ödemesi yapılır"},
        {"mpd-2024-1", "Muhtasar & Prim Hizmet", "mpd", "2024-01-26", "Aralık 2023",
         "Aralık 2023 gelir tevkifatı ve SGK prim beyannamesi"},
        {"dv-2024-1", "Damga Vergisi", "dV", "2024-01-26", "Aralık 2023",
         "Aralık 2023 damga vergisi beyannamesi"},
        {"babs-2024-1", "Ba-Bs Formları", "babs", "2024-01-31", "Aralık 2023",
         "Aralık 2023 Ba/Bs formu bilgileri"},
        {"gvv-2024-2", "Geçici Vergi", "gVV", "2024-02-15", "4. çeyrek (Ekim–Aralık) 2023",
         "Geçici vergi beyannamesi; vergi beyandan itibaren 7 gün içinde ödenir"},
        {"kdv-2024-2", "KDV Beyannamesi", "kdv", "2024-02-28", "Ocak 2024",
         "Ocak 2024 KDV beyannamesi verilir ve KDV ödemesi yapılır"},
    };
    EXPECT_EQ(std::vector<TakvimKayit>(entries.begin(), entries.begin() + 6), expected);
    EXPECT_EQ(entries.back(), (TakvimKayit{"babs-2024-12", "Ba-Bs Formları", "babs", "2024-12-31",
                                           "Kasım 2024", "Kasım 2024 Ba/Bs formu bilgileri"}));
    for (const TakvimKayit& e : entries) EXPECT_TRUE(e.due_date.starts_with("2024-")) << e.id;
}

TEST(BuildTakvim, EveryMonthNameAndLastDay) {
    const std::vector<TakvimKayit> entries = build_takvim(2025);
    // The kdv entry of month m is for month m - 1, so kdv-2025-1 is for December of 2024.
    const std::pair<std::string_view, std::string_view> periods[] = {
        {"kdv-2025-2", "Ocak 2025"},   {"kdv-2025-3", "Şubat 2025"},
        {"kdv-2025-4", "Mart 2025"},   {"kdv-2025-5", "Nisan 2025"},
        {"kdv-2025-6", "Mayıs 2025"},  {"kdv-2025-7", "Haziran 2025"},
        {"kdv-2025-8", "Temmuz 2025"}, {"kdv-2025-9", "Ağustos 2025"},
        {"kdv-2025-10", "Eylül 2025"}, {"kdv-2025-11", "Ekim 2025"},
        {"kdv-2025-12", "Kasım 2025"}, {"kdv-2025-1", "Aralık 2024"},
    };
    for (const auto& [id, period] : periods) {
        const TakvimKayit* e = find_entry(entries, id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->period, period);
    }
    // Ba-Bs is due on its month's last day, which is 30 or 31 depending on the month.
    const std::pair<std::string_view, std::string_view> last_days[] = {
        {"babs-2025-1", "2025-01-31"},  {"babs-2025-4", "2025-04-30"},
        {"babs-2025-6", "2025-06-30"},  {"babs-2025-9", "2025-09-30"},
        {"babs-2025-11", "2025-11-30"}, {"babs-2025-8", "2025-08-31"},
    };
    for (const auto& [id, due] : last_days) EXPECT_EQ(find_entry(entries, id)->due_date, due);
}

TEST(BuildTakvim, FebruaryBaBsFollowsTheGregorianLeapRule) {
    // A year divisible by 4 is a leap year unless it is divisible by 100 but not by 400, so 2000
    // has February 29 and 2100 has not.
    const std::pair<std::int32_t, std::string_view> cases[] = {
        {2024, "2024-02-29"}, {2025, "2025-02-28"}, {2000, "2000-02-29"}, {2100, "2100-02-28"}};
    for (const auto& [year, due] : cases) {
        const auto entries = build_takvim(year);
        EXPECT_EQ(find_entry(entries, "babs-" + std::to_string(year) + "-2")->due_date, due);
    }
}

TEST(BuildTakvim, ProvisionalTaxQuarters) {
    const std::vector<TakvimKayit> entries = build_takvim(2025);
    std::vector<std::string> seen;
    for (const TakvimKayit& e : entries) {
        if (e.kind == "gVV") seen.push_back(e.id + " " + e.due_date + " " + e.period);
    }
    // Each quarter's tax is due on the 15th of the second month after the quarter ends, so the
    // fourth quarter of 2024 is due 2025-02-15.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "gvv-2025-2 2025-02-15 4. çeyrek (Ekim–Aralık) 2024",
                        "gvv-2025-5 2025-05-15 1. çeyrek (Ocak–Mart) 2025",
                        "gvv-2025-8 2025-08-15 2. çeyrek (Nisan–Haziran) 2025",
                        "gvv-2025-11 2025-11-15 3. çeyrek (Temmuz–Eylül) 2025",
                    }));
}

TEST(BuildTakvim, SmallAndExtremeYearsStayWellFormed) {
    // The date pads a small year to four digits, but the period text does not. The year before the
    // int32 minimum prints as -2147483649, so the previous year is worked out without int32
    // overflow.
    EXPECT_EQ(build_takvim(5).front().due_date, "0005-01-28");
    EXPECT_EQ(build_takvim(5).front().period, "Aralık 4");
    EXPECT_EQ(build_takvim(std::numeric_limits<std::int32_t>::min()).front().period,
              "Aralık -2147483649");
    EXPECT_EQ(build_takvim(std::numeric_limits<std::int32_t>::max()).size(), 52U);
}

TEST(UpcomingTakvim, FromAGivenDayByDueDate) {
    // mpd-2025-1 and dv-2025-1, due the day before, are gone. Entries sharing a date keep their
    // building order: mpd before dv, and kdv before babs.
    const auto entries = upcoming_takvim(2025y / 1 / 27);
    EXPECT_EQ(ids_and_dates(entries, 7), (std::vector<std::string>{
                                             "kdv-2025-1 2025-01-28",
                                             "babs-2025-1 2025-01-31",
                                             "gvv-2025-2 2025-02-15",
                                             "mpd-2025-2 2025-02-26",
                                             "dv-2025-2 2025-02-26",
                                             "kdv-2025-2 2025-02-28",
                                             "babs-2025-2 2025-02-28",
                                         }));
    EXPECT_EQ(find_entry(entries, "mpd-2025-1"), nullptr);
    EXPECT_EQ(entries.back().id, "babs-2026-12");
    EXPECT_TRUE(std::ranges::is_sorted(entries, {}, &TakvimKayit::due_date));
}

TEST(UpcomingTakvim, CountsAtTheEdgesOfTheYear) {
    const auto new_year = upcoming_takvim(2025y / 1 / 1);
    // From January 1, every entry of 2025 and 2026 lies ahead, giving 2 × 52 = 104. On December
    // 31, only babs-2025-12 is left of 2025, giving 1 + 52 = 53.
    EXPECT_EQ(new_year.size(), 104U);

    const auto last_day = upcoming_takvim(2025y / 12 / 31);
    ASSERT_EQ(last_day.size(), 53U);
    EXPECT_EQ(ids_and_dates(last_day, 3), (std::vector<std::string>{
                                              "babs-2025-12 2025-12-31",
                                              "mpd-2026-1 2026-01-26",
                                              "dv-2026-1 2026-01-26",
                                          }));
    // an entry due today stays
    EXPECT_EQ(upcoming_takvim(2025y / 1 / 26).front().id, "mpd-2025-1");
}

TEST(DaysUntil, CountsDaysAndReadsOnlyDates) {
    const year_month_day today = 2025y / 2 / 27;
    // 2024-02-29 lies 364 days before today and 2026-02-27 lies 365 days after, since 2025 has no
    // February 29. An invalid date, another separator or a short date gives 0, the same result as
    // a due date of today.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"2025-03-01", 2},
        {"2025-02-20", -7},
        {"2025-02-27", 0},
        {"2026-02-27", 365},
        {"2024-02-29", -364},
        {"2025-03-01T10:00", 2},  // the first 10 bytes are a date
        {"2025-03-01 ", 2},
        {"", 0},
        {"yarın", 0},
        {"2025-02-30", 0},
        {"2025-13-01", 0},
        {"2025-03-0", 0},
        {"2025/03/01", 0},
        {"2025-03-01\xC3\xA7", 2},  // "ç" starts after the 10 bytes
        {"2025-03-1\xC3\xA7x", 0},  // the 10 bytes would cut "ç" in two
        {"2025-03-01\xA7", 0},      // a stray continuation byte counts as a cut character
        {"\xFF\xFE\x00garbage", 0},
    };
    for (const auto& [text, days] : cases) {
        EXPECT_EQ(days_until(text, today), days) << "text: '" << text << "'";
    }
}

}  // namespace
}  // namespace kx
