// The expression grammar behind parse_tr_number, one rule per function.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "kx/core/number_text.hpp"

namespace kx {

// The read state of the expression rules. The expression text has been checked to be ASCII,
// so each byte is one character. The rules only move `pos` forward.
struct ExprCursor {
    std::string_view chars;
    std::size_t pos = 0;
};

// The three rules of the expression grammar. Each consumes what it reads and gives nothing
// when the expression is invalid (syntax, a number parse_tr_literal refuses, a zero divisor,
// overflow).
// sum: term (('+' | '-') term)*, left to right.
std::optional<Dec128> eval_expr_sum(ExprCursor& cursor);
// term: factor (('*' | '/') factor)*, left to right.
std::optional<Dec128> eval_expr_term(ExprCursor& cursor);
// factor: '+'* then '(' sum ')' | '-' factor | number ['%'].
std::optional<Dec128> eval_expr_factor(ExprCursor& cursor);

}  // namespace kx
