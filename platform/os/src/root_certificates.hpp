// The public root certificates the program trusts for HTTPS, built in from the build machine's
// certificate bundle so that the target system's store plays no part.
#pragma once

#include <string_view>

namespace kx::platform::detail {

// Every root certificate as PEM text, one after another.
std::string_view built_in_root_certificates() noexcept;

}  // namespace kx::platform::detail
