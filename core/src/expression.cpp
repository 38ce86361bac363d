/*
 * Evaluates arithmetic expressions by recursive descent. eval_expr_sum calls eval_expr_term, which
 * calls eval_expr_factor, and a parenthesis in a factor recurses back into sum. All three share
 * one cursor that only moves forward. This layering gives '*' and '/' precedence over '+' and '-',
 * and each level folds left to right: "2+3*4" is 14 and "10-2-3" is 5. Number tokens are read as
 * typed numbers, and a trailing '%' divides by 100. Any syntax error, refused number, zero divisor
 * or overflow makes the whole evaluation give nothing.
 */
#include "expression_rules.hpp"
#include "kx/core/number_text.hpp"

namespace kx {

namespace {

std::optional<char> current(const ExprCursor& cursor) noexcept {
    // Gives nothing at the end of the text. Comparisons such as current(cursor) != '%' are then
    // true, so the end never looks like an operator.
    if (cursor.pos >= cursor.chars.size()) return std::nullopt;
    return cursor.chars[cursor.pos];
}

bool is_number_token_char(char c) noexcept {
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

std::optional<Dec128> value_of(const DecResult& result) noexcept {
    if (!result) return std::nullopt;
    return *result;
}

// A number token, read as a typed number ("1.250" is 1250), with an optional '%' after it.
std::optional<Dec128> eval_number_token(ExprCursor& cursor) {
    const std::size_t start = cursor.pos;
    while (current(cursor) && is_number_token_char(*current(cursor))) ++cursor.pos;
    const auto number = parse_tr_literal(cursor.chars.substr(start, cursor.pos - start));
    if (!number) return std::nullopt;
    if (current(cursor) != '%') return *number;
    ++cursor.pos;
    // A trailing percent divides by 100, so "50%" is 0.5.
    return value_of(dec_div(*number, Dec128::from_int(100)));
}

}  // namespace

std::optional<Dec128> eval_expr_sum(ExprCursor& cursor) {
    auto value = eval_expr_term(cursor);
    while (value) {
        const auto op = current(cursor);
        if (op != '+' && op != '-') break;
        ++cursor.pos;
        const auto rhs = eval_expr_term(cursor);
        if (!rhs) return std::nullopt;
        // A failed addition becomes nothing here, which ends the loop and makes the whole sum
        // fail.
        value = value_of(op == '+' ? dec_add(*value, *rhs) : dec_sub(*value, *rhs));
    }
    return value;
}

std::optional<Dec128> eval_expr_term(ExprCursor& cursor) {
    auto value = eval_expr_factor(cursor);
    while (value) {
        const auto op = current(cursor);
        if (op != '*' && op != '/') break;
        ++cursor.pos;
        const auto rhs = eval_expr_factor(cursor);
        if (!rhs) return std::nullopt;
        // The zero divisor is rejected explicitly, before dec_div is reached.
        if (op == '/' && rhs->is_zero()) return std::nullopt;
        value = value_of(op == '*' ? dec_mul(*value, *rhs) : dec_div(*value, *rhs));
    }
    return value;
}

std::optional<Dec128> eval_expr_factor(ExprCursor& cursor) {
    while (current(cursor) == '+') ++cursor.pos;
    const auto c = current(cursor);
    if (!c) return std::nullopt;
    if (*c == '(') {
        ++cursor.pos;
        const auto inner = eval_expr_sum(cursor);
        // A missing closing parenthesis fails the factor, as in "(2+3".
        if (!inner || current(cursor) != ')') return std::nullopt;
        ++cursor.pos;
        return inner;
    }
    if (*c == '-') {
        ++cursor.pos;
        const auto operand = eval_expr_factor(cursor);
        if (!operand) return std::nullopt;
        // Unary minus applies to one factor only, so "-2*3" is (-2)*3 = -6, and "--5" is 5.
        return -*operand;
    }
    if (is_number_token_char(*c)) return eval_number_token(cursor);
    return std::nullopt;
}

}  // namespace kx
