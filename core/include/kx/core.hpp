// Everything the core module offers; callers include this one header.
#pragma once

#include <kx/core/number_text.hpp>
