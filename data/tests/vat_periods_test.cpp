/*
 * Checks the VAT of one period and the totals and yearly groups of saved periods.
 * compute_donem_kdv takes sales, purchases, carry-over and rate as text. It gives output VAT,
 * input VAT, net and a payable flag, or nothing when a needed input does not read or a result
 * overflows. sum_donemler adds the amounts of stored periods. group_donemler_by_year splits
 * periods by their year field and takes each group's totals from sum_donemler.
 */
#include <gtest/gtest.h>

#include <kx/data.hpp>

namespace kx {
namespace {

// One row of inputs as typed text, with nullopt as the expected value where no result should come.
struct KdvCase {
    std::string_view satis, alis, devreden, rate;
    std::optional<DonemHesabi> expected;
};

TEST(ComputeDonemKdv, ComputesTheVatOfOnePeriod) {
    // Each VAT is amount × rate / 100 rounded to two places, and net is output - input -
    // carry-over, rounded only after the subtraction: 1000, 2000, 50 at rate 20 give 200, 400 and
    // -250. Results drop trailing zeros (40.1). An empty amount counts as zero, and so does an
    // unreadable carry-over, but an unreadable purchase gives nothing. Surrounding spaces are
    // ignored and a comma reads as the decimal point.
    const KdvCase cases[] = {
        {"1000", "", "", "20", DonemHesabi{"200", "0", "200", true}},
        {"1000", "2000", "50", "20", DonemHesabi{"200", "400", "-250", false}},
        // each VAT is rounded half away from zero on its own
        {"0.25", "", "", "10", DonemHesabi{"0.03", "0", "0.03", true}},
        {"-0.25", "", "", "10", DonemHesabi{"-0.03", "0", "-0.03", false}},
        // the carry-over is not rounded before the subtraction: 19.995 -> 20
        {"100", "0", "0.005", "20", DonemHesabi{"20", "0", "20", true}},
        // a net that rounds to zero from below is payable
        {"0", "", "0.004", "20", DonemHesabi{"0", "0", "0", true}},
        // the rate has no range check
        {"100", "", "", "150", DonemHesabi{"150", "0", "150", true}},
        {"100", "", "", "-5", DonemHesabi{"-5", "0", "-5", false}},
        {"100", "", "1,5", "20", DonemHesabi{"20", "0", "18.5", true}},
        {"100", "", "abc", "20", DonemHesabi{"20", "0", "20", true}},
        {"", "100", "", "18", DonemHesabi{"0", "18", "-18", false}},
        {" 200,50 ", "", "", " 20 ", DonemHesabi{"40.1", "0", "40.1", true}},
        // no result
        {"", "abc", "", "20", std::nullopt},
        {"100", "", "", "", std::nullopt},
        {"100", "", "", "yirmi", std::nullopt},
        {"1.234,56", "", "", "20", std::nullopt},  // typed text must be made plain first
    };
    for (const KdvCase& c : cases) {
        EXPECT_EQ(compute_donem_kdv(c.satis, c.alis, c.devreden, c.rate), c.expected)
            << c.satis << " | " << c.alis << " | " << c.devreden << " | " << c.rate;
    }
}

TEST(ComputeDonemKdv, ResultsBeyondTheDecimalRangeGiveNothing) {
    // The largest Dec128 magnitude, 2^96 - 1. Times 1000 it no longer fits, while as a bare
    // carry-over it still yields a net equal to its negation.
    const std::string_view huge = "79228162514264337593543950335";
    EXPECT_EQ(compute_donem_kdv(huge, "", "", "1000"), std::nullopt);
    EXPECT_EQ(compute_donem_kdv("", huge, "1", "100"), std::nullopt);  // the net overflows
    EXPECT_EQ(compute_donem_kdv("0", "", huge, "20"),
              (DonemHesabi{"0", "0", "-79228162514264337593543950335", false}));
}

DonemKayit period(std::string id, std::int32_t year, std::string hesaplanan,
                  std::string indirilecek, std::string net, bool odenecek) {
    DonemKayit p;
    p.id = std::move(id);
    p.year = year;
    p.hesaplanan = std::move(hesaplanan);
    p.indirilecek = std::move(indirilecek);
    p.net = std::move(net);
    p.odenecek = odenecek;
    return p;
}

// Amounts that do not read count as zero, so hesaplanan is 200.50 + 10 + 0 + 0.01 = 210.51.
// odenecek adds the nets of flagged periods, 120.50 - 40 = 80.5. devreden adds the sizes of the
// other periods' nets, 30 + 40 = 70.
TEST(SumDonemler, AddsExactlyAndSplitsByTheFlag) {
    const DonemToplami totals = sum_donemler({
        period("2025-01", 2025, "200.50", "80", "120.50", true),
        period("2025-02", 2025, "10", "40", "-30", false),
        // the flag decides, not the sign of the net
        period("2025-03", 2025, "x", "", "40", false),
        period("2025-04", 2025, "0.01", "0.02", "-40", true),
    });
    EXPECT_EQ(totals, (DonemToplami{.hesaplanan = "210.51",
                                    .indirilecek = "120.02",
                                    .net = "90.5",
                                    .odenecek = "80.5",
                                    .devreden = "70",
                                    .count = 4}));
}

TEST(SumDonemler, EmptyListGivesZeros) {
    EXPECT_EQ(sum_donemler({}), (DonemToplami{"0", "0", "0", "0", "0", 0}));
}

// Each total stops at plus or minus (2^96 - 1) and stays there: max + 1 is pinned at max, and the
// later -5 does not bring it back down.
TEST(SumDonemler, SumsBeyondTheDecimalRangeStopAtTheLimit) {
    const std::string max = "79228162514264337593543950335";
    const DonemToplami totals = sum_donemler({
        period("2025-01", 2025, max, "-" + max, max, true),
        period("2025-02", 2025, "1", "-1", "1", true),
        period("2025-03", 2025, "-5", "5", max, false),
        period("2025-04", 2025, "0", "0", "1", false),
    });
    EXPECT_EQ(totals.hesaplanan, max);  // later terms no longer move a pinned total
    EXPECT_EQ(totals.indirilecek, "-" + max);
    EXPECT_EQ(totals.net, max);
    EXPECT_EQ(totals.odenecek, max);
    EXPECT_EQ(totals.devreden, max);
    EXPECT_EQ(totals.count, 4U);
}

std::vector<std::string> ids_of(const DonemGrubu& group) {
    std::vector<std::string> ids;
    for (const DonemKayit& p : group.periods) ids.push_back(p.id);
    return ids;
}

// Groups come in descending year order, and ids within a group in descending string order, with
// equal ids keeping their input order. The input vector is left unchanged.
TEST(GroupDonemlerByYear, YearsDescendingIdsDescendingStable) {
    DonemKayit first_twin = period("2024-07", 2024, "1", "0", "1", true);
    DonemKayit second_twin = period("2024-07", 2024, "2", "0", "2", true);
    const std::vector<DonemKayit> periods = {
        period("2023-05", 2023, "5", "0", "5", true),
        period("2024-03", 2024, "3", "0", "3", true),
        first_twin,
        period("2025-01", 2025, "1", "0", "1", true),
        period("2024-11", 2024, "11", "0", "11", true),
        second_twin,
        // the year field decides the group, not the id; a prefix sorts after the longer id
        period("2024", 2024, "0", "0", "0", true),
        period("2099-01", 2024, "0", "0", "-4", false),
    };
    const std::vector<DonemKayit> before = periods;
    const DonemArsivi groups = group_donemler_by_year(periods);
    EXPECT_EQ(periods, before);

    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].year, 2025);
    EXPECT_EQ(groups[1].year, 2024);
    EXPECT_EQ(groups[2].year, 2023);
    EXPECT_EQ(ids_of(groups[1]), (std::vector<std::string>{"2099-01", "2024-11", "2024-07",
                                                           "2024-07", "2024-03", "2024"}));
    EXPECT_EQ(groups[1].periods[2], first_twin);
    EXPECT_EQ(groups[1].periods[3], second_twin);
    EXPECT_EQ(groups[1].totals, sum_donemler(groups[1].periods));
    // 3 + 1 + 11 + 2 + 0 + 0 = 17, and the one unflagged net of -4 gives a carry-over of 4.
    EXPECT_EQ(groups[1].totals.hesaplanan, "17");
    EXPECT_EQ(groups[1].totals.devreden, "4");
    EXPECT_EQ(groups[1].totals.count, 6U);
}

TEST(GroupDonemlerByYear, NegativeYearsOrderBySignAndEmptyListGivesNoGroup) {
    EXPECT_TRUE(group_donemler_by_year({}).empty());
    const DonemArsivi groups = group_donemler_by_year(
        {period("a", -1, "", "", "", true), period("b", 0, "", "", "", true)});
    ASSERT_EQ(groups.size(), 2U);
    // Years sort as signed numbers, so 0 comes before -1.
    EXPECT_EQ(groups[0].year, 0);
    EXPECT_EQ(groups[1].year, -1);
}

}  // namespace
}  // namespace kx
