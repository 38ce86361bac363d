// A whole expected calculator result, compared field by field so that a failure names the
// field and prints the detail lines readably.
#pragma once

#include <gtest/gtest.h>

#include <kx/core/calc_types.hpp>
#include <optional>
#include <string>

#include "detail_pairs.hpp"

namespace kx::testing {

struct ExpectedResult {
    std::string ana, alt;
    DetailPairs details;
    std::string summary;
};

inline void expect_result(const std::optional<CalcResult>& result, const ExpectedResult& expected) {
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->ana, expected.ana);
    EXPECT_EQ(result->alt, expected.alt);
    EXPECT_EQ(detail_pairs(result->details), expected.details);
    EXPECT_EQ(result->summary, expected.summary);
}

// A request whose calculator must give no result.
struct NoResultCase {
    const char* why;
    CalcRequest request;
};

// Amount at the top of the Dec128 range (2^96 - 1): any product with a rate above 1 overflows.
inline constexpr const char* kLargestAmount = "79228162514264337593543950335";

}  // namespace kx::testing
