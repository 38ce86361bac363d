// The reader's failures, shared by every decoder of an entry.
#pragma once

#include <expected>
#include <string>

namespace kx::zip {

inline std::unexpected<std::string> damaged() {
    return std::unexpected(std::string("ZIP arşivi okunamadı"));
}

inline std::unexpected<std::string> size_mismatch() {
    return std::unexpected(std::string("ZIP girdisinin boyutu bildirilenle uyuşmuyor"));
}

}  // namespace kx::zip
