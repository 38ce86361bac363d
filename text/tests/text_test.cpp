/*
 * Tests the text helpers against fixed inputs: the white-space set, trimming and removing white
 * space, lower-casing, UTF-8 validation, stepping and counting, encoding, repair and path text.
 * Many cases put ill-formed bytes next to real characters, to show that such bytes are never white
 * space, never case-mapped and replaced one byte at a time.
 */
#include "kx/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(WhiteSpace, ExactlyTheUnicodeWhiteSpaceProperty) {
    for (char32_t c :
         {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
          U'\u2005', U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(kx::is_unicode_white_space(c)) << static_cast<unsigned>(c);
    }
    // Characters often taken for white space, such as zero-width space and the byte order mark,
    // are not, and neither is U+FFFD, which ill-formed bytes decode to.
    for (char32_t c : {U'a', U'\0', U'\u001C', U'\u180E', U'\u200B', U'\u2060', U'\uFEFF',
                       U'\uFFFD', U'\u00AD'}) {
        EXPECT_FALSE(kx::is_unicode_white_space(c)) << static_cast<unsigned>(c);
    }
}

// One input with its expected trimmed and removed forms; has_white_space is expected to be true
// exactly when removing changes the input.
struct TrimCase {
    std::string_view input;
    std::string_view trimmed;
    std::string_view removed;
};

TEST(WhiteSpace, TrimAndRemove) {
    // In "a" with E3 80 80 80, the back scan stops at E3, whose U+3000 ends one byte short of the
    // end, so nothing is trimmed, while removal drops U+3000 and keeps the stray 80. In E3 80
    // followed by a space, the space is no continuation, so E3 80 is not white space and only the
    // space goes.
    const TrimCase cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"\u00A0 1 234\u202F", "1 234", "1234"},
        {"\u3000x\u2003y\u3000", "x\u2003y", "xy"},
        {"\u200Bx\uFEFF", "\u200Bx\uFEFF", "\u200Bx\uFEFF"},
        {" \xFF \xC2 ", "\xFF \xC2", "\xFF\xC2"},  // invalid bytes are kept, never white space
        {"\xC2\xA0", "", ""},
        {"\x80\u3000", "\x80", "\x80"},
        {"a\xE3\x80\x80\x80", "a\xE3\x80\x80\x80", "a\x80"},  // U+3000 + a stray byte
        {"\xE3\x80 ", "\xE3\x80", "\xE3\x80"},                // a cut-off U+3000 is not white space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kx::trim_white_space(c.input), c.trimmed) << c.input;
        EXPECT_EQ(kx::remove_white_space(c.input), c.removed) << c.input;
        EXPECT_EQ(kx::has_white_space(c.input), c.input != c.removed) << c.input;
    }
}

TEST(LowerCase, UnicodeDefaultMappingIgnoresTheTurkishLocale) {
    // İ lowers by the default mapping to i plus U+0307, not to the Turkish dotted i alone.
    EXPECT_EQ(kx::to_lower_unicode("DAHİL"), "dahi\u0307l");
    EXPECT_EQ(kx::to_lower_unicode("Çıkar"), "çıkar");
    EXPECT_EQ(kx::to_lower_unicode("I"), "i");
    EXPECT_EQ(kx::to_lower_unicode("ŞĞÜÖ ABC"), "şğüö abc");
    EXPECT_EQ(kx::to_lower_unicode(""), "");
}

TEST(LowerCase, InvalidBytesAreKept) {
    EXPECT_EQ(kx::to_lower_unicode("A\xFF"
                                   "B\xE2\x82"),
              "a\xFF"
              "b\xE2\x82");
    // C0 is never a valid lead byte, so both bytes stay as they are, and the Ç after them is still
    // lowered.
    EXPECT_EQ(kx::to_lower_unicode("\xC0\xAFÇ"), "\xC0\xAFç");
}

TEST(LowerCase, AsciiOnlyTouchesAToZ) {
    // Only A to Z change: İ, Ç, digits and signs are copied unchanged.
    EXPECT_EQ(kx::to_lower_ascii("KDV İ Ç %18"), "kdv İ Ç %18");
}

TEST(Utf8, Validation) {
    for (std::string_view ok : {"", "abc", "çğış", "\u20AC", "\U0010FFFF", "\uD7FF"}) {
        EXPECT_TRUE(kx::is_valid_utf8(ok)) << ok;
    }
    // The bad cases: a lone continuation, overlong two- and three-byte forms, a surrogate, a value
    // above U+10FFFF, the lead F5, a cut-off sequence and a stray FF.
    for (std::string_view bad : {"\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xE2\x82", "a\xFF"}) {
        EXPECT_FALSE(kx::is_valid_utf8(bad)) << bad;
    }
    EXPECT_EQ(kx::valid_utf8_prefix("ab\xE2\x82\xAC\xFFz"), 5u);
}

TEST(Utf8, NextCodePointStepsOverInvalidBytesOneAtATime) {
    const std::string_view text = "a\xE2\x82\xAC\xF0\x9F\xE2\x82";
    std::size_t pos = 0;
    EXPECT_EQ(kx::next_code_point(text, pos), U'a');
    EXPECT_EQ(kx::next_code_point(text, pos), U'\u20AC');
    // After "a" and the three bytes of €, the walk is at byte 4.
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(kx::next_code_point(text, pos), U'\uFFFD');
    // F0 9F opens a four-byte form but E2 is no continuation, so only F0 is consumed.
    EXPECT_EQ(pos, 5u);
    EXPECT_EQ(kx::next_code_point(text, pos), U'\uFFFD');
    EXPECT_EQ(kx::next_code_point(text, pos), U'\uFFFD');
    EXPECT_EQ(kx::next_code_point(text, pos), U'\uFFFD');
    EXPECT_EQ(pos, text.size());
}

// Counts agree with the steps of next_code_point, so a length limit and a walk over the same
// text never disagree, also on broken bytes.
TEST(Utf8, CountCodePointsMatchesTheWalk) {
    const struct {
        std::string_view text;
        std::size_t count;
    } cases[] = {
        {"", 0}, {"TL", 2}, {"\u20BA", 1}, {"\U0001F600x", 2}, {"a\xE2\x82\xAC\xF0\x9F\xE2\x82", 6},
    };
    for (const auto& c : cases) EXPECT_EQ(kx::count_code_points(c.text), c.count) << c.text;
}

TEST(Utf8, EncodingAndRepair) {
    std::string out;
    // 0xD800 is written as a number because a surrogate cannot be written as a char32_t literal.
    for (char32_t c : {U'a', U'\u00E7', U'\u20BA', U'\U0001F600', char32_t{0xD800}}) {
        kx::append_utf8(out, c);
    }
    EXPECT_EQ(out, "a\u00E7\u20BA\U0001F600\uFFFD");
    // E2 82 is cut off, so each of its two bytes becomes its own U+FFFD.
    EXPECT_EQ(kx::to_valid_utf8("ç\xFFx\xE2\x82"), "ç\uFFFDx\uFFFD\uFFFD");
    EXPECT_EQ(kx::to_valid_utf8("1.234,56 ₺"), "1.234,56 ₺");
}

TEST(Utf8, PathText) {
    EXPECT_EQ(kx::path_text(std::filesystem::path(u8"Müşteri/veri.json")), "Müşteri/veri.json");
#ifndef _WIN32
    // A Linux file name is bytes: what is not UTF-8 is shown, not passed on.
    EXPECT_EQ(kx::path_text(std::filesystem::path("ver\xFFi.json")), "ver\uFFFDi.json");
#endif
}

}  // namespace
