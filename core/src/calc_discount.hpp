// Chained percentage discounts: the arithmetic shared with the price tag, and the calculator.
#pragma once

#include <kx/core/calc_types.hpp>
#include <kx/dec128.hpp>
#include <optional>
#include <span>
#include <vector>

namespace kx {

struct DiscountStep {
    Dec128 rate;         // the discount in percent, as passed in
    Dec128 price_after;  // the running price after it, rounded to 2 places
};

struct DiscountChain {
    Dec128 final_price;               // the running price after the last rate, rounded to 2 places
    Dec128 saving;                    // price - final_price, rounded to 2 places
    std::vector<DiscountStep> steps;  // one per rate, in order
};

// Applies the rates one after another; each works on the unrounded price the previous one
// left. Nothing when any rate is below 0 or above 100 (checked before anything is computed),
// or on a decimal overflow. No rates: no steps and final_price = the price rounded to 2 places.
std::optional<DiscountChain> apply_discount_chain(const Dec128& price,
                                                  std::span<const Dec128> rates);

// One line "Adım {n} (%{rate})" per step, numbered from 1, holding the price after it.
void append_discount_step_lines(const std::vector<DiscountStep>& steps,
                                std::vector<DetailLine>& details);

// birinci: starting price; ekler: discount rates (unreadable ones are skipped and named in a
// warning line); ikinci: the one rate used when no text of ekler reads. Main value the final
// price; second the saving.
std::optional<CalcResult> compute_discount(const CalcRequest& request);

}  // namespace kx
