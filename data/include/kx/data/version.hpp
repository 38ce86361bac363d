// The program's version text, written into every saved document and shown by the shell.
#pragma once

#include <string_view>

namespace kx {

inline constexpr std::string_view APP_VERSION = "5.7.10";

}  // namespace kx
