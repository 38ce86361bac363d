// Everything the core module offers; callers include this one header.
#pragma once

#include <kx/core/number_text.hpp>
#include <kx/core/calc_batch.hpp>
#include <kx/core/calc_depreciation.hpp>
#include <kx/core/calc_loan.hpp>
#include <kx/core/calc_permille.hpp>
#include <kx/core/calc_vat_period.hpp>
#include <kx/core/pow_decimal.hpp>
#include <kx/core/calc_types.hpp>
#include <kx/core/calc_support.hpp>
#include <kx/core/checked_dec.hpp>
#include <kx/core/compute_mode.hpp>
#include <kx/core/calc_vat.hpp>
#include <kx/core/calc_withholding.hpp>
#include <kx/core/calc_price.hpp>
#include <kx/core/calc_percent.hpp>
#include <kx/core/calc_currency.hpp>
#include <kx/core/calc_simple_interest.hpp>
#include <kx/core/calc_margin.hpp>
#include <kx/core/calc_discount.hpp>
