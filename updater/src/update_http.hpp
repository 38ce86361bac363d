// The HTTP settings of the updater's requests.
#pragma once

#include "kx/platform/http_client.hpp"

namespace kx {

// Connect time-out 8 s, 15 s for each read, at most two redirects followed, no proxy, built-in
// root certificates; redirects may only lead to addresses that pass is_allowed_update_url.
platform::HttpSettings update_download_settings();

// The same for the release check, whose redirects may only stay on the API host.
platform::HttpSettings release_check_settings();

}  // namespace kx
