// Everything the data module offers; callers include this one header.
#pragma once

#include <kx/data/decimal_text.hpp>
