#include "windows/server_trust_windows.hpp"

#include "root_certificates.hpp"
#include "windows/certificate_store.hpp"

namespace kx::platform::detail {

Endpoint connection_endpoint(const Url& url) {
    // parse_url leaves only ASCII in a host.
    return {std::wstring(url.host.begin(), url.host.end()), url.effective_port()};
}

HCERTSTORE trusted_roots() {
    static const HCERTSTORE store = store_from_pem(built_in_root_certificates());
    return store;
}

}  // namespace kx::platform::detail
