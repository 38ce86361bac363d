#include <algorithm>

#include "kx/core/number_text.hpp"

namespace kx {

namespace {

// "1234567" -> "1.234.567": a point before every digit but the first whose count of digits
// remaining, itself included, is a multiple of three. Returns the end of what was written.
char* write_grouped(char* out, std::string_view digits) noexcept {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) *out++ = '.';
        *out++ = digits[i];
    }
    return out;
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
    const std::string magnitude = rounded.abs().to_string();
    const std::size_t point = magnitude.find('.');
    const std::string_view integer_digits = std::string_view(magnitude).substr(0, point);
    const std::string_view fraction_digits = point == std::string::npos
                                                 ? std::string_view()
                                                 : std::string_view(magnitude).substr(point + 1);
    // rounded has at most shown_places decimals, so the padding below is never negative.
    const std::size_t length = (rounded.is_negative() ? 1 : 0) + integer_digits.size() +
                               (integer_digits.size() - 1) / 3 +
                               (places == 0 ? 0 : 1 + shown_places);
    std::string out;
    out.resize_and_overwrite(length, [&](char* buffer, std::size_t) {
        char* end = buffer;
        if (rounded.is_negative()) *end++ = '-';
        end = write_grouped(end, integer_digits);
        if (places > 0) {
            *end++ = ',';
            end = std::ranges::copy(fraction_digits, end).out;
            end = std::fill_n(end, shown_places - fraction_digits.size(), '0');
        }
        return static_cast<std::size_t>(end - buffer);
    });
    return out;
}

}  // namespace kx
