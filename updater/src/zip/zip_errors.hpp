// The reader's failures, shared by every decoder of an entry.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kx::zip {

inline std::unexpected<std::string> damaged() {
    return std::unexpected(std::string("ZIP arşivi okunamadı"));
}

inline std::unexpected<std::string> size_mismatch() {
    return std::unexpected(std::string("ZIP girdisinin boyutu bildirilenle uyuşmuyor"));
}

inline std::unexpected<std::string> data_after_stream() {
    return std::unexpected(
        std::string("ZIP girdisinin sıkıştırılmış akışından sonra fazladan veri var"));
}

inline std::unexpected<std::string> out_of_memory() {
    return std::unexpected(std::string("ZIP girdisini açmaya bellek yetmedi"));
}

// `what` is the part of the decoder that asked beyond kDecoderMemoryCeiling, such as "Zstandard
// penceresi".
std::unexpected<std::string> memory_limit_exceeded(std::string_view what, std::uint64_t wanted);

}  // namespace kx::zip
