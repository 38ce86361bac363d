// Linked into test programs only, in place of the program's own endpoint and roots: every
// transfer goes to the local test server (KX_TEST_HTTPS_ADDRESS, "127.0.0.1:port") and trusts
// only the test authority (KX_TEST_CA_FILE, a PEM file). Without both variables a transfer
// trusts nothing and connects nowhere, so a test never reaches the real hosts.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "windows/certificate_store.hpp"
#include "windows/server_trust_windows.hpp"

namespace kx::platform::detail {

Endpoint connection_endpoint(const Url&) {
    const char* address = std::getenv("KX_TEST_HTTPS_ADDRESS");
    const std::string text = address ? address : "";
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return {};
    const std::string host = text.substr(0, colon);
    return {std::wstring(host.begin(), host.end()),
            static_cast<unsigned short>(std::atoi(text.c_str() + colon + 1))};
}

HCERTSTORE trusted_roots() {
    const char* authority = std::getenv("KX_TEST_CA_FILE");
    if (authority == nullptr) return nullptr;
    std::ostringstream pem;
    pem << std::ifstream(authority, std::ios::binary).rdbuf();
    // One store per transfer is enough for tests; it lives until the program ends.
    return store_from_pem(pem.str());
}

}  // namespace kx::platform::detail
