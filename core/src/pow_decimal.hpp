// A power of two decimals, shared by the loan and compound-interest calculators.
#pragma once

#include <kx/dec128.hpp>

namespace kx {

// base^exponent.
// - A whole exponent (any scale, 3.00 counts) with magnitude up to 1000 inclusive is computed by
//   guarded repeated multiplication; any base is accepted, zero and negative ones included
//   (0^0 is 1). A negative whole exponent gives 1 / base^|exponent|, failing for a zero base.
// - Any other exponent (a fraction, or a whole one above 1000) gives exp(exponent * ln base):
//   Domain for a base of 0 or below.
// Fails, too, whenever a multiplication, the logarithm, the product or the exponential
// overflows. The error is the decimal type's own (Domain for a base the logarithm refuses).
DecResult pow_decimal(const Dec128& base, const Dec128& exponent);

}  // namespace kx
