#include <algorithm>
#include <iterator>

#include "kx/data/decimal_text.hpp"
#include "kx/data/einvoice_import.hpp"
#include "kx/numarq.hpp"
#include "kx/text.hpp"

namespace kx {
namespace {

bool is_amount_char(char c) {
    return is_ascii_digit(c) || c == ',' || c == '-' || c == '.';
}

// Removes the points that group thousands: after an optional "-" and a leading group of one to
// three digits, each "." followed by exactly three digits (and then the end or a non-digit)
// continues the grouping. A lone leading "0" starts no grouping: "0.125" is a fraction.
void remove_thousands_points(std::string& text) {
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    std::size_t pos = start;
    while (pos < text.size() && is_ascii_digit(text[pos])) ++pos;
    const std::size_t leading = pos - start;
    if (leading < 1 || leading > 3 || (leading == 1 && text[start] == '0')) return;

    std::string kept(text, 0, pos);
    while (pos + 3 < text.size() && text[pos] == '.' && is_ascii_digit(text[pos + 1]) &&
           is_ascii_digit(text[pos + 2]) && is_ascii_digit(text[pos + 3]) &&
           (pos + 4 == text.size() || !is_ascii_digit(text[pos + 4]))) {
        kept.append(text, pos + 1, 3);
        pos += 4;
    }
    kept.append(text, pos);
    text = std::move(kept);
}

}  // namespace

std::optional<std::string> normalize_amount_text(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    std::ranges::copy_if(cell, std::back_inserter(text), is_amount_char);
    if (text.empty()) return std::nullopt;

    const bool has_comma = text.find(',') != std::string::npos;
    const bool has_point = text.find('.') != std::string::npos;
    if (has_comma && has_point) {
        // The separator that stands last marks the decimals whichever convention the export
        // used; the other one only groups. The mark is then settled and never read as grouping.
        const char mark = text[text.find_last_of(",.")];
        const char grouping = mark == ',' ? '.' : ',';
        std::erase(text, grouping);
        if (std::ranges::count(text, mark) > 1) return std::nullopt;
        std::ranges::replace(text, mark, '.');
    } else {
        std::ranges::replace(text, ',', '.');
        remove_thousands_points(text);
    }
    if (!is_plain_amount_text(text)) return std::nullopt;
    // An amount the engine cannot read (too long, or beyond the decimal range) is no amount.
    if (!parse_number_text(text, SeparatorMode::DotDecimal)) return std::nullopt;
    return text;
}

}  // namespace kx
