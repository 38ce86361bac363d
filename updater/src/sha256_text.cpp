/*
 * Reads a SHA-256 digest from text such as a ".sha256" file. The first token free of white space
 * is lowered, may carry a "sha256:" prefix, and must be exactly 64 hex digits.
 */
#include "kx/updater/sha256_text.hpp"

#include <string>

#include "kx/text.hpp"

namespace kx {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Only lower-case letters are needed, because the token is lowered before its digits are read.
    return -1;
}

// The first run of characters without Unicode white space.
std::string_view first_token(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        // next_code_point moves next past one code point, so pos stops before the first white
        // space and never inside a multi-byte character.
        if (is_unicode_white_space(next_code_point(text, next))) break;
        pos = next;
    }
    return text.substr(0, pos);
}

}  // namespace

std::optional<Sha256Digest> parse_sha256_text(std::string_view text) {
    // For "<64 hex digits>  kx.zip", the token is the 64 digits; the file name after them is
    // dropped.
    const std::string_view token = first_token(trim_white_space(text));
    if (token.empty()) return std::nullopt;
    const std::string lower = to_lower_ascii(token);
    std::string_view hex = lower;
    if (hex.starts_with("sha256:")) hex.remove_prefix(7);
    if (hex.size() != 64) return std::nullopt;
    Sha256Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = hex_digit(hex[2 * i]);
        const int low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The pair "3f" gives 3 * 16 + 15 = 63.
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

}  // namespace kx
