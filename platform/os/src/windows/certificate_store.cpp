/*
 * Scans the PEM text for each BEGIN and END CERTIFICATE pair and decodes its base64 to DER, first
 * to learn the size, then to fill the buffer. Each decoded certificate goes into a new in-memory
 * store. Blocks that fail to decode or add are skipped, and a store left empty is closed, with
 * nullptr returned.
 */
#include "windows/certificate_store.hpp"

#include <string>
#include <vector>

namespace kx::platform::detail {

HCERTSTORE store_from_pem(std::string_view pem) {
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
    if (store == nullptr) return nullptr;
    constexpr std::string_view begin = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view end = "-----END CERTIFICATE-----";
    int added = 0;
    for (std::size_t pos = pem.find(begin); pos != std::string_view::npos;
         pos = pem.find(begin, pos)) {
        const std::size_t stop = pem.find(end, pos);
        if (stop == std::string_view::npos) break;
        const std::string block(pem.substr(pos, stop + end.size() - pos));
        // The scan moves past this block's END before any continue, so a block that fails never
        // stops the blocks after it.
        pos = stop + end.size();
        DWORD size = 0;
        if (!CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                                  CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
            continue;
        }
        std::vector<BYTE> der(size);
        if (!CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                                  CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                                  nullptr)) {
            continue;
        }
        if (CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size,
                                             CERT_STORE_ADD_USE_EXISTING, nullptr)) {
            ++added;
        }
    }
    if (added == 0) {
        CertCloseStore(store, 0);
        return nullptr;
    }
    return store;
}

}  // namespace kx::platform::detail
