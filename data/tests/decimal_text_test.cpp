/*
 * Checks two decimal readers through the plain text they give. parse_decimal_lenient is tried on
 * stored amounts with padding, comma decimals and exponents, and Dec128::parse with
 * format_plain_number is tried on trailing zeros and negative zero. Each case pairs a text with
 * its expected output.
 */
#include <gtest/gtest.h>

#include <kx/data.hpp>
#include <kx/numarq.hpp>

namespace kx {
namespace {

std::string lenient_plain(std::string_view text) {
    const auto value = parse_decimal_lenient(text);
    return value ? format_plain_number(*value) : "<none>";
}

TEST(DecimalText, ReadsStoredAmountsLeniently) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" 12,5 ", "12.5"},
        {"\u00A012,5\u3000", "12.5"},  // non-breaking and ideographic spaces
        {"1,5e3", "1500"},
        {"2e-2", "0.02"},
        {"-3", "-3"},
        {"1234.56", "1234.56"},
        {"1.234,56", "<none>"},  // grouped text reads as nothing, not as 1.234
        {"abc", "<none>"},
        {"", "<none>"},
        {"   ", "<none>"},
        {"e", "<none>"},
        {"1e", "<none>"},
        {"100000000000000000000000000000", "<none>"},  // beyond the decimal range
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(lenient_plain(text), expected) << "text: '" << text << "'";
    }
}

TEST(DecimalText, PlainTextDropsTrailingZerosAndTheSignOfZero) {
    const std::pair<std::string_view, std::string_view> cases[] =
        {
            {"12.500", "12.5"}, {"100", "100"},     {"1200.00", "1200"},
            {"0.00", "0"},      {"-0.00", "0"},     {"-0", "0"},
            {"-1.10", "-1.1"},  {"1000.0", "1000"},  // zeros of the integer part stay
        };
    for (const auto& [text, expected] : cases) {
        const auto value = Dec128::parse(text);
        // Stops the test on a text that does not parse, before the value is dereferenced.
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(format_plain_number(*value), expected) << text;
    }
    // A negated default Dec128 prints without its sign, as "0".
    EXPECT_EQ(format_plain_number(-Dec128{}), "0");
}

}  // namespace
}  // namespace kx
