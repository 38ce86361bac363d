#include <algorithm>

#include "kx/core/number_text.hpp"

namespace kx {

std::string format_plain_number(const Dec128& x) {
    if (x.is_zero()) return "0";
    std::string text = x.to_string();
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

namespace {

// "1234567" -> "1.234.567": a point before every digit but the first whose count of digits
// remaining, itself included, is a multiple of three.
void append_grouped(std::string& out, std::string_view digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
}

}  // namespace

std::string format_tr_number(const Dec128& x, unsigned places) {
    const unsigned shown_places = std::min(places, MAX_DISPLAY_PLACES);
    const Dec128 rounded = round_places(x, shown_places);
    if (rounded.is_zero()) {
        std::string zero(places == 0 ? 1 : shown_places + 2, '0');
        if (places > 0) zero[1] = ',';
        return zero;
    }
    std::string out;
    const std::string magnitude = rounded.abs().to_string();
    const std::size_t point = magnitude.find('.');
    const std::string_view integer_digits = std::string_view(magnitude).substr(0, point);
    const std::string_view fraction_digits = point == std::string::npos
                                                 ? std::string_view()
                                                 : std::string_view(magnitude).substr(point + 1);
    out.reserve(magnitude.size() + magnitude.size() / 3 + shown_places + 2);
    if (rounded.is_negative()) out += '-';
    append_grouped(out, integer_digits);
    if (places == 0) return out;
    out += ',';
    out.append(fraction_digits);
    out.append(shown_places - fraction_digits.size(), '0');
    return out;
}

}  // namespace kx
