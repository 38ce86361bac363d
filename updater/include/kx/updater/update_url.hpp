// Where update files may come from.
#pragma once

#include <array>
#include <string_view>

namespace kx {

// The code-hosting service's web host and its two release-asset hosts. The API host that
// answers the release check is not among them.
inline constexpr std::array<std::string_view, 3> ALLOWED_UPDATE_HOSTS = {
    "github.com", "objects.githubusercontent.com", "release-assets.githubusercontent.com"};

// The latest published release of the program's repository.
inline constexpr std::string_view LATEST_RELEASE_URL =
    "https://api.github.com/repos/Tolvin9/kestrane/releases/latest";

// True when the text is an absolute https address (read by the one URL reader of the HTTP
// client) whose host is exactly one of ALLOWED_UPDATE_HOSTS; port, user information, path,
// query and fragment may be anything. False for http, other hosts (a sub-domain or a name that
// merely ends in an allowed one included), IP addresses and texts that are not addresses.
bool is_allowed_update_url(std::string_view url);

}  // namespace kx
