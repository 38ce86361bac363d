/*
 * Checks the two per-mille tax modes, damga and emlak, which multiply the base in birinci by a
 * per-mille rate and differ in their texts. The NoResult test calls compute_damga and
 * compute_emlak directly with the same inputs.
 */
#include <gtest/gtest.h>

#include "calc_permille.hpp"
#include <kx/core/compute_mode.hpp>
#include <string>
#include <vector>

#include "detail_pairs.hpp"

namespace kx {
namespace {

using testing::detail_pairs;
using testing::DetailPairs;

TEST(PermilleTax, StampDutyWorkedExample) {
    // 1.000.000 at 9,48‰ gives 1,000,000 × 9.48 / 1000 = 9480. These modes leave alt empty.
    const auto result = compute_mode("damga", CalcRequest{.birinci = "1.000.000", .oran = "9,48"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ana, "9480");
    EXPECT_EQ(result->alt, "");
    EXPECT_EQ(detail_pairs(result->details),
              (DetailPairs{{"Damga vergisi", "9480"}, {"Matrah", "1000000"}}));
    EXPECT_EQ(result->summary, "Damga vergisi — 9.48‰ × 1.000.000,00 • Vergi 9.480,00");
}

TEST(PermilleTax, PropertyTaxHasItsOwnTextsAndFallsBackToIkinci) {
    // The rate is read from oran first, and from ikinci when oran is empty or unreadable, so each
    // request gives 2,500,000 × 2‰ = 5000.
    for (const CalcRequest& request :
         {CalcRequest{.birinci = "2.500.000", .oran = "2"},
          CalcRequest{.birinci = "2.500.000", .ikinci = "2"},
          CalcRequest{.birinci = "2.500.000", .ikinci = "2", .oran = "x"}}) {
        const auto result = compute_mode("emlak", request);
        ASSERT_TRUE(result);
        EXPECT_EQ(detail_pairs(result->details),
                  (DetailPairs{{"Emlak vergisi", "5000"}, {"Matrah", "2500000"}}));
        EXPECT_EQ(result->summary, "Emlak vergisi — 2‰ × 2.500.000,00 • Vergi 5.000,00");
    }
}

TEST(PermilleTax, NoResult) {
    const std::string largest = "79.228.162.514.264.337.593.543.950.335";
    // An unreadable or empty base, a missing or unreadable rate, or an overflowing product gives
    // no result from either function.
    for (const CalcRequest& request : {
             CalcRequest{.birinci = "abc", .oran = "2"}, CalcRequest{.birinci = "", .oran = "2"},
             CalcRequest{.birinci = "1000"},
             CalcRequest{.birinci = "1000", .ikinci = "y", .oran = "x"},
             CalcRequest{.birinci = largest, .oran = "2000"},  // the product overflows
         }) {
        SCOPED_TRACE(request.birinci + " at " + request.oran);
        EXPECT_FALSE(compute_damga(request));
        EXPECT_FALSE(compute_emlak(request));
    }
}

}  // namespace
}  // namespace kx
