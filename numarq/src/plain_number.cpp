/*
 * Writes a decimal without trailing fraction zeros: "12.500" as "12.5", "3.000" as "3", and any
 * zero as "0".
 */
#include "kx/numarq/plain_number.hpp"

namespace kx {

std::string format_plain_number(const Dec128& x) {
    if (x.is_zero()) return "0";
    std::string text = x.to_string();
    // Trims only when there is a fraction; without this check "1200" would lose its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace kx
