/*
 * Checks the basitfaiz mode, which computes simple interest on the principal in birinci at the
 * yearly rate in oran for gun days.
 */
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
    // 10,000 × 24% × 90 / 365 = 591.780…, rounded to 591.78. alt is principal plus interest.
    expect_result(
        compute_mode("basitfaiz", {.birinci = "10.000", .oran = "24", .gun = 90}),
        ExpectedResult{
            .ana = "591.78",
            .alt = "10591.78",
            .details = {{"Faiz tutarı", "591.78"}, {"Anapara", "10000"}, {"Toplam", "10591.78"}},
            .summary = "Basit faiz — yıllık %24, 90 gün • Faiz 591,78",
        });
}

TEST(BasitFaiz, NoResult) {
    // 0 days, a negative count or 3651 days gives no result, as do an unreadable principal, a
    // missing rate and overflow.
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
