/*
 * Checks the donem mode, a VAT period return. It takes VAT on sales minus VAT on purchases minus
 * the amount carried in; a positive net is payable and a negative one is carried forward. The
 * period helper maps sales, purchases and rate to birinci, ikinci and oran, the carry items to
 * ekler and the carry text to kod.
 */
#include <gtest/gtest.h>

#include "calc_vat_period.hpp"
#include <kx/core/compute_mode.hpp>
#include <string>
#include <vector>

#include "detail_pairs.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;

CalcRequest period(std::string sales, std::string purchases, std::string rate,
                   std::vector<std::string> carry_items = {}, std::string carry_kod = "") {
    return CalcRequest{.birinci = std::move(sales),
                       .ikinci = std::move(purchases),
                       .oran = std::move(rate),
                       .kod = std::move(carry_kod),
                       .ekler = std::move(carry_items)};
}

TEST(VatPeriod, PayableWorkedExample) {
    // Sales of 100,000 at 20% give 20,000, purchases of 60,000 give 12,000, and 20,000 − 12,000 −
    // 5,000 carried in leaves 3,000 payable. alt shows the 5,000 carried in.
    const auto result = compute_mode("donem", period("100.000", "60.000", "20", {"5.000"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "3000");
    EXPECT_EQ(result->alt, "5000");
    EXPECT_EQ(detail_pairs(result->details), (DetailPairs{
                                                 {"Ödenecek KDV", "3000"},
                                                 {"Satış matrahı", "100000"},
                                                 {"Hesaplanan KDV", "20000"},
                                                 {"Alış matrahı", "60000"},
                                                 {"İndirilecek KDV", "12000"},
                                                 {"Önceki devreden", "5000"},
                                             }));
    EXPECT_EQ(result->summary, "Dönem — %20 • Ödenecek KDV • 3.000,00");
}

TEST(VatPeriod, CarriedForwardWorkedExample) {
    // Here the carry comes from kod: 20,000 − 12,000 − 10,000 = −2,000, shown as 2,000 carried
    // forward.
    const auto result = compute_donem(period("100.000", "60.000", "20", {}, "10.000"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "2000");
    EXPECT_EQ(result->alt, "10000");
    EXPECT_EQ(result->details[0], (DetailLine{"Devreden KDV", "2000"}));
    EXPECT_EQ(result->summary, "Dönem — %20 • Devreden KDV • 2.000,00");
}

TEST(VatPeriod, NegativeZeroNetReadsAsPayableZero) {
    // 0 − 0 − 0.001 is below zero only by a fraction of a cent. It is reported as 0,00 payable,
    // not as an amount carried forward.
    const auto result = compute_donem(period("0", "0", "20", {"0,001"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->summary, "Dönem — %20 • Ödenecek KDV • 0,00");
}

TEST(VatPeriod, UnreadablePurchasesCountAsZero) {
    // Unreadable purchases count as zero and do not fail the calculation, so 1000 at 20% leaves
    // 200 payable.
    const auto result = compute_donem(period("1000", "abc", "20"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->details[3], (DetailLine{"Alış matrahı", "0"}));
    EXPECT_EQ(result->details[4], (DetailLine{"İndirilecek KDV", "0"}));
    EXPECT_EQ(result->ana, "200");
}

TEST(VatPeriod, NoResult) {
    // Unreadable sales, a missing rate, a rate above 100 or below zero, and overflow give no
    // result.
    for (const CalcRequest& request : {
             period("abc", "0", "20"),
             period("1000", "0", ""),
             CalcRequest{.birinci = "1000", .ikinci = "20"},  // the rate is only read from oran
             period("1000", "0", "100,5"),
             period("1000", "0", "-1"),
             period("79.228.162.514.264.337.593.543.950.335", "0", "100"),
         }) {
        SCOPED_TRACE(request.birinci + " at " + request.oran);
        EXPECT_FALSE(compute_donem(request));
    }
}

}  // namespace
}  // namespace kx
