/*
 * Checks that upper-casing uses the root mapping: i and ı both become I, ß expands to SS, and
 * ill-formed bytes pass through while the letters around them are still raised.
 */
#include <gtest/gtest.h>

#include "kx/text.hpp"

TEST(UpperCase, RootMappingMakesEveryIADotlessCapital) {
    struct Case {
        const char* input;
        const char* upper;
    };
    const Case cases[] = {
        {"Diğer", "DIĞER"},
        {"Faiz & Zaman", "FAIZ & ZAMAN"},
        {"Kâr & Yüzde", "KÂR & YÜZDE"},
        {"ışık şöför", "IŞIK ŞÖFÖR"},
        {"straße", "STRASSE"},
        {"", ""},
        {"a\xFF" "b\xE2\x82", "A\xFF" "B\xE2\x82"},  // ill-formed bytes pass through unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(kx::to_upper_root(c.input), c.upper) << c.input;
}
