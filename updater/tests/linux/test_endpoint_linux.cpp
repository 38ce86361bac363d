// Linked into test programs only, in place of the program's own trust set-up: every transfer
// goes to the local test server (KX_TEST_HTTPS_ADDRESS, "127.0.0.1:port") and trusts only the
// test authority (KX_TEST_CA_FILE). Without both variables a transfer is refused, so a test
// never reaches the real hosts.
#include <cstdlib>
#include <memory>
#include <string>

#include "linux/server_trust_linux.hpp"

namespace kx::platform::detail {

bool configure_server_trust(CURL* curl) {
    const char* address = std::getenv("KX_TEST_HTTPS_ADDRESS");
    const char* authority = std::getenv("KX_TEST_CA_FILE");
    if (address == nullptr || authority == nullptr) return false;
    // The list must outlive the transfer; transfers on one thread run one after another.
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    thread_local std::unique_ptr<curl_slist, ListDeleter> connect_to;
    connect_to.reset(curl_slist_append(nullptr, ("::" + std::string(address)).c_str()));
    return connect_to && curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connect_to.get()) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CAINFO, authority) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr) == CURLE_OK;
}

}  // namespace kx::platform::detail
