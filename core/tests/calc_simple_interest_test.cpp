#include <gtest/gtest.h>

#include <kx/core/compute_mode.hpp>

#include "expected_result.hpp"

namespace kx {
namespace {

using testing::expect_result;
using testing::ExpectedResult;
using testing::kLargestAmount;
using testing::NoResultCase;

TEST(BasitFaiz, InterestByDays) {
    expect_result(
        compute_mode("basitfaiz", {.birinci = "10.000", .oran = "24", .gun = 90}),
        ExpectedResult{
            .ana = "591.78",
            .alt = "10591.78",
            .details = {{"Faiz tutarı", "591.78"}, {"Anapara", "10000"}, {"Toplam", "10591.78"}},
            .summary = "Basit faiz — yıllık %24, 90 gün • Faiz 591,78",
        });
}

TEST(BasitFaiz, Cases) {
    struct Case {
        const char* name;
        CalcRequest request;
        const char* interest;
        const char* total;
    };
    const Case cases[] = {
        {"3650 days", {.birinci = "1000", .oran = "10", .gun = 3650}, "1000", "2000"},
        {"one day", {.birinci = "36.500", .oran = "10", .gun = 1}, "10", "36510"},
        // Rounding only at the end: 1 * 1/100 * 1/365 is far below a cent.
        {"tiny interest", {.birinci = "1", .oran = "1", .gun = 1}, "0", "1"},
        {"negative rate", {.birinci = "1000", .oran = "-36,5", .gun = 10}, "-10", "990"},
        {"rate from ikinci", {.birinci = "1000", .ikinci = "36,5", .gun = 10}, "10", "1010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = compute_mode("basitfaiz", c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ana, c.interest);
        EXPECT_EQ(result->alt, c.total);
    }
}

TEST(BasitFaiz, NoResult) {
    const NoResultCase cases[] = {
        {"0 days (empty field)", {.birinci = "1000", .oran = "24", .gun = 0}},
        {"3651 days", {.birinci = "1000", .oran = "24", .gun = 3651}},
        {"negative days", {.birinci = "1000", .oran = "24", .gun = -5}},
        {"principal unreadable", {.birinci = "bin", .oran = "24", .gun = 30}},
        {"no rate", {.birinci = "1000", .gun = 30}},
        {"overflow", {.birinci = kLargestAmount, .oran = "24", .gun = 30}},
    };
    for (const NoResultCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(compute_mode("basitfaiz", c.request));
    }
}

}  // namespace
}  // namespace kx
