// The caps of the saved lists and the ranges of the saved settings: the reader holds a loaded
// document to them, and the screens that let the user change a list or a setting stop there.
#pragma once

#include <cstddef>

namespace kx {

inline constexpr std::size_t HISTORY_CAP = 100;
inline constexpr std::size_t DONEM_CAP = 240;  // per client card
inline constexpr std::size_t CARI_CAP = 500;

// The longest currency symbol the reader keeps, in characters without the white space at its
// ends; a longer one reads as the default "₺".
inline constexpr std::size_t CURRENCY_SYMBOL_MAX_CHARS = 4;

}  // namespace kx
