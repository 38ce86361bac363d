#include <algorithm>
#include <array>
#include <cstdint>

#include "expression_rules.hpp"
#include "kx/core/number_text.hpp"
#include "kx/text.hpp"

namespace kx {

namespace {

constexpr bool is_separator(char c) noexcept {
    return c == '.' || c == ',';
}

constexpr bool is_operator(char c) noexcept {
    switch (c) {
        case '%':
        case '(':
        case ')':
        case '*':
        case '+':
        case '-':
        case '/':
            return true;
        default:
            return false;
    }
}

// What a typed number holds, gathered in one pass with one table look-up a byte.
enum CharClass : std::uint8_t {
    number_class = 1,      // an ASCII digit, '.' or ','
    operator_class = 2,    // % ( ) * + - /
    other_class = 4,       // anything else
    white_space_class = 8  // ASCII white space or a byte that may start Unicode white space
};

constexpr std::array<std::uint8_t, 256> char_classes = [] {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t byte = 0; byte < classes.size(); ++byte) {
        const char c = static_cast<char>(byte);
        if (is_ascii_digit(c) || is_separator(c)) {
            classes[byte] = number_class;
        } else if (is_operator(c)) {
            classes[byte] = operator_class;
        } else if (byte >= 0x80 || byte == ' ' || (byte >= '\t' && byte <= '\r')) {
            classes[byte] = other_class | white_space_class;
        } else {
            classes[byte] = other_class;
        }
    }
    return classes;
}();

std::uint8_t classes_in(std::string_view text) noexcept {
    std::uint8_t classes = 0;
    for (const char c : text) classes |= char_classes[static_cast<unsigned char>(c)];
    return classes;
}

std::string quoted_message(std::string_view head, std::string_view text, std::string_view tail) {
    std::string message(head);
    message += '\'';
    message += to_valid_utf8(text);
    message += '\'';
    message += tail;
    return message;
}

std::unexpected<std::string> refused_expression(std::string_view cleaned) {
    return std::unexpected(
        quoted_message("Geçersiz ifade: ", cleaned, " (dört işlem, parantez ve % desteklenir)"));
}

std::expected<Dec128, std::string> evaluate_expression(std::string_view cleaned,
                                                       std::uint8_t classes) {
    if (cleaned.size() > MAX_EXPRESSION_BYTES || (classes & other_class) != 0) {
        return refused_expression(cleaned);
    }
    ExprCursor cursor{.chars = cleaned};
    const auto value = eval_expr_sum(cursor);
    if (!value || cursor.pos != cleaned.size()) return refused_expression(cleaned);
    return *value;
}

// A text of digits and points only is a thousands grouping when it reads like "12.500" or
// "1.234.567": a first group of 1-3 digits not starting with 0, then groups of exactly three.
bool is_thousands_grouping(std::string_view text) noexcept {
    const std::size_t first_point = text.find('.');
    const std::string_view first = text.substr(0, first_point);
    if (first.empty() || first.size() > 3 || first.front() == '0' ||
        !std::ranges::all_of(first, is_ascii_digit)) {
        return false;
    }
    std::string_view rest = text.substr(first_point);
    while (!rest.empty()) {
        // rest starts with '.', followed by a group
        const std::string_view group = rest.substr(1, rest.find('.', 1) - 1);
        if (group.size() != 3 || !std::ranges::all_of(group, is_ascii_digit)) return false;
        rest.remove_prefix(1 + group.size());
    }
    return true;
}

// The kind of separator that occurs last is the decimal mark; a text whose only kind is '.'
// is read by the grouping rule.
SeparatorMode choose_separator_mode(std::string_view number) noexcept {
    std::size_t last = number.size();
    while (last > 0 && !is_separator(number[last - 1])) --last;
    if (last == 0 || number[last - 1] == ',') return SeparatorMode::CommaDecimal;
    if (number.find(',') != std::string_view::npos) return SeparatorMode::DotDecimal;
    return is_thousands_grouping(number) ? SeparatorMode::CommaDecimal : SeparatorMode::DotDecimal;
}

// parse_tr_literal for a text already known to be one or more ASCII digits, '.' and ','.
std::expected<Dec128, std::string> read_literal(std::string_view text) {
    // "12," and "1.234." are what a user leaves while typing; the mark means nothing yet.
    std::string_view number = text;
    if (number.size() >= 2 && is_separator(number.back()) &&
        is_ascii_digit(number[number.size() - 2])) {
        number.remove_suffix(1);
    }
    auto value = parse_number_text(number, choose_separator_mode(number));
    if (!value) return std::unexpected(describe_number_error(value.error()));
    return *value;
}

}  // namespace

std::expected<Dec128, std::string> parse_tr_literal(std::string_view text) {
    if (text.empty() || classes_in(text) != number_class) {
        return std::unexpected(quoted_message("Geçersiz karakter içeren sayı: ", text,
                                              " (yalnız rakam, '.' ve ',' kabul edilir)"));
    }
    return read_literal(text);
}

std::expected<Dec128, std::string> parse_tr_number(std::string_view text) {
    // Typed numbers rarely hold white space; then the text itself is the cleaned text.
    std::string without_white_space;
    std::string_view cleaned = text;
    std::uint8_t classes = classes_in(text);
    if ((classes & white_space_class) != 0 && has_white_space(text)) {
        without_white_space = remove_white_space(text);
        cleaned = without_white_space;
        classes = classes_in(cleaned);
    }
    if (cleaned.empty()) return std::unexpected(std::string("Boş girdi"));
    if ((classes & operator_class) != 0) return evaluate_expression(cleaned, classes);
    // The pass above has already checked what parse_tr_literal would check first.
    if (classes == number_class) return read_literal(cleaned);
    return parse_tr_literal(cleaned);
}

std::optional<Dec128> try_parse_tr_number(std::string_view text) {
    auto value = parse_tr_number(text);
    if (!value) return std::nullopt;
    return *value;
}

}  // namespace kx
