/*
 * Computes a SHA-256 digest with OpenSSL's one-shot EVP_Digest. An empty result means the call
 * failed or gave a length other than 32.
 */
#include <openssl/evp.h>

#include "kx/platform/sha256.hpp"

namespace kx::platform {

std::optional<std::array<std::uint8_t, 32>> sha256(std::string_view bytes) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
            1 ||
        length != digest.size()) {
        return std::nullopt;
    }
    return digest;
}

}  // namespace kx::platform
