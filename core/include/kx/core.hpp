// Everything the core module offers; callers include this one header.
#pragma once

#include <kx/core/number_text.hpp>
#include <kx/core/calc_batch.hpp>
#include <kx/core/calc_depreciation.hpp>
#include <kx/core/calc_loan.hpp>
#include <kx/core/calc_permille.hpp>
#include <kx/core/calc_vat_period.hpp>
#include <kx/core/pow_decimal.hpp>
