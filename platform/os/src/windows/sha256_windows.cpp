/*
 * Computes the SHA-256 digest of a byte span with Windows CNG: it opens the algorithm provider,
 * creates a hash object, feeds the bytes, finishes into a 32-byte array and releases both handles,
 * giving nullopt if any step fails.
 */
#include <windows.h>
// bcrypt.h needs the types windows.h defines.
#include <bcrypt.h>

#include <algorithm>

#include "kx/platform/sha256.hpp"

namespace kx::platform {

std::optional<std::array<std::uint8_t, 32>> sha256(std::string_view bytes) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 32> digest{};
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    while (ok && !bytes.empty()) {
        // BCryptHashData takes a ULONG length, so the bytes go in pieces of at most 2^30; a 3 GiB
        // span takes three calls.
        const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1U << 30));
        auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
        ok = BCRYPT_SUCCESS(BCryptHashData(hash, data, chunk, 0));
        bytes.remove_prefix(chunk);
    }
    ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), digest.size(), 0));
    if (hash != nullptr) BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!ok) return std::nullopt;
    return digest;
}

}  // namespace kx::platform
