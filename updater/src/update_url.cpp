/*
 * Accepts an update address only when it parses, uses https and its host appears in
 * ALLOWED_UPDATE_HOSTS.
 */
#include "kx/updater/update_url.hpp"

#include <algorithm>

#include "kx/platform/url.hpp"

namespace kx {

bool is_allowed_update_url(std::string_view url) {
    const auto parsed = platform::parse_url(url);
    if (!parsed || parsed->scheme != "https") return false;
    return std::ranges::find(ALLOWED_UPDATE_HOSTS, parsed->host) != ALLOWED_UPDATE_HOSTS.end();
}

}  // namespace kx
