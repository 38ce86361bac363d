#include "kx/data/decimal_text.hpp"

#include <algorithm>
#include <kx/text.hpp>

namespace kx {

std::optional<Dec128> parse_decimal_lenient(std::string_view text) {
    const std::string_view trimmed = trim_white_space(text);
    if (trimmed.empty()) return std::nullopt;
    std::string plain(trimmed);
    std::ranges::replace(plain, ',', '.');
    if (auto value = Dec128::parse(plain)) return *value;
    if (plain.find_first_of("eE") != std::string::npos) {
        if (auto value = Dec128::parse_scientific(plain)) return *value;
    }
    return std::nullopt;
}

std::string plain_decimal_text(const Dec128& value) {
    std::string text = value.to_string();
    if (text.find('.') != std::string::npos) {
        const auto last = text.find_last_not_of('0');
        text.erase(last + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") return "0";
    return text;
}

}  // namespace kx
