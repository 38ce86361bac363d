#include <algorithm>

#include "kx/core/number_text.hpp"
#include "kx/text.hpp"

namespace kx {

namespace {

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}
bool is_separator(char c) noexcept {
    return c == '.' || c == ',';
}

bool is_operator(char c) noexcept {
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

bool is_expression_char(char c) noexcept {
    return is_digit(c) || is_separator(c) || is_operator(c);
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

std::expected<Dec128, std::string> evaluate_expression(std::string_view cleaned) {
    if (cleaned.size() > MAX_EXPRESSION_BYTES ||
        !std::ranges::all_of(cleaned, is_expression_char)) {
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
        !std::ranges::all_of(first, is_digit)) {
        return false;
    }
    std::string_view rest = text.substr(first_point);
    while (!rest.empty()) {
        // rest starts with '.', followed by a group
        const std::string_view group = rest.substr(1, rest.find('.', 1) - 1);
        if (group.size() != 3 || !std::ranges::all_of(group, is_digit)) return false;
        rest.remove_prefix(1 + group.size());
    }
    return true;
}

SeparatorMode choose_separator_mode(std::string_view number) noexcept {
    const std::size_t last_point = number.rfind('.');
    if (last_point == std::string_view::npos) return SeparatorMode::CommaDecimal;
    const std::size_t last_comma = number.rfind(',');
    if (last_comma != std::string_view::npos) {
        return last_comma < last_point ? SeparatorMode::DotDecimal : SeparatorMode::CommaDecimal;
    }
    return is_thousands_grouping(number) ? SeparatorMode::CommaDecimal : SeparatorMode::DotDecimal;
}

}  // namespace

std::expected<Dec128, std::string> parse_tr_literal(std::string_view text) {
    if (text.empty() ||
        !std::ranges::all_of(text, [](char c) { return is_digit(c) || is_separator(c); })) {
        return std::unexpected(quoted_message("Geçersiz karakter içeren sayı: ", text,
                                              " (yalnız rakam, '.' ve ',' kabul edilir)"));
    }
    // "12," and "1.234." are what a user leaves while typing; the mark means nothing yet.
    std::string_view number = text;
    if (number.size() >= 2 && is_separator(number.back()) && is_digit(number[number.size() - 2])) {
        number.remove_suffix(1);
    }
    auto value = parse_number_text(number, choose_separator_mode(number));
    if (!value) return std::unexpected(describe_number_error(value.error()));
    return *value;
}

std::expected<Dec128, std::string> parse_tr_number(std::string_view text) {
    // Typed numbers rarely hold white space; then the text itself is the cleaned text.
    std::string without_white_space;
    std::string_view cleaned = text;
    if (has_white_space(text)) {
        without_white_space = remove_white_space(text);
        cleaned = without_white_space;
    }
    if (cleaned.empty()) return std::unexpected(std::string("Boş girdi"));
    if (std::ranges::any_of(cleaned, is_operator)) {
        return evaluate_expression(cleaned);
    }
    return parse_tr_literal(cleaned);
}

std::optional<Dec128> try_parse_tr_number(std::string_view text) {
    auto value = parse_tr_number(text);
    if (!value) return std::nullopt;
    return *value;
}

}  // namespace kx
