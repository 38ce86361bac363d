// Everything the core module offers; callers include this one header.
#pragma once

#include <kx/core/calc_types.hpp>
#include <kx/core/compute_mode.hpp>
#include <kx/core/number_text.hpp>
