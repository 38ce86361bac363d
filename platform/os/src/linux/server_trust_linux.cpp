#include "linux/server_trust_linux.hpp"

#include "root_certificates.hpp"

namespace kx::platform::detail {

bool configure_server_trust(CURL* curl) {
    const std::string_view roots = built_in_root_certificates();
    curl_blob blob{const_cast<char*>(roots.data()), roots.size(), CURL_BLOB_NOCOPY};
    // No certificate folder of the system either: the built-in list alone decides.
    return curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr) == CURLE_OK;
}

}  // namespace kx::platform::detail
