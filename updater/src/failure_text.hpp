// The reason, for the user, of a failure that came as an exception.
#pragma once

#include <string>
#include <string_view>

namespace kx {

// The reason of an attempt that ran out of memory on the way.
inline constexpr std::string_view OUT_OF_MEMORY = "bellek yetmedi";

// Called inside a catch block: OUT_OF_MEMORY for std::bad_alloc, "beklenmeyen hata: " and the
// text of another std::exception, "beklenmeyen hata" for anything else. Throws only for lack of
// memory.
std::string current_failure_text();

}  // namespace kx
