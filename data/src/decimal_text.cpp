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

}  // namespace kx
