// The HTTP settings of the updater's requests.
#pragma once

#include <chrono>
#include <string>

#include "kx/platform/http_client.hpp"

namespace kx {

// Connect time-out 8 s, 15 s for each read, at most two redirects followed, no proxy, built-in
// root certificates, the whole transfer within deadline; redirects may only lead to addresses
// that pass is_allowed_update_url.
platform::HttpSettings update_download_settings(std::chrono::milliseconds deadline);

// The same for the release check, whose redirects may only stay on the API host and whose
// transfer has no overall limit.
platform::HttpSettings release_check_settings();

// "sunucu {status} yanıtı verdi": an answer with an error status, for the user.
std::string error_status_text(int status);

}  // namespace kx
