// UTF-16 text of the Windows API to and from the UTF-8 the rest of the program uses.
#pragma once

#include <string>
#include <string_view>

namespace kx::platform {

// The UTF-8 form of UTF-16 text. An unpaired surrogate is written as its own three-byte
// sequence, which is not valid UTF-8, so a caller that needs valid text can tell it apart.
std::string utf8_from_utf16(std::wstring_view text);

}  // namespace kx::platform
