// Everything the numarq module offers; callers include this one header.
#pragma once

#include <kx/numarq/digit_split.hpp>
#include <kx/numarq/number_parse.hpp>
#include <kx/numarq/number_parse_error.hpp>
#include <kx/numarq/plain_number.hpp>
