// Web addresses. The one reader of an address for every decision about it: which host an update
// may come from and where the HTTP client connects are read from the same parsed `Url`, so no
// second parser can see another host in the same text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

// An http or https address in the normalised form of the WHATWG URL rules.
struct Url {
    std::string scheme;                 // "http" or "https"
    std::string host;                   // ASCII lower case; an IPv4 address in dotted decimal,
                                        // an IPv6 address in brackets; never empty
    std::optional<std::uint16_t> port;  // only a port other than the scheme's default
    std::string path_and_query;         // begins with "/"; percent-encoded as it is sent

    // The port to connect to: the explicit one, else 443 for https and 80 for http.
    std::uint16_t effective_port() const noexcept;
    // "scheme://host[:port]path?query"; user information and fragment are never kept.
    std::string href() const;
};

// Reads an absolute http or https address by the WHATWG rules for these schemes: the scheme and
// host are ASCII lower-cased, a backslash counts as a slash, the last "@" of the authority ends
// the user information (which is dropped), the host is percent-decoded and an IPv4 address in
// any of its number forms is normalised, dot segments of the path are resolved. Nothing for any
// other scheme, an empty or invalid host, a host outside ASCII (no international names are
// read), a port that is not a number up to 65535, or a text that is not a URL. Never throws
// except for lack of memory.
std::optional<Url> parse_url(std::string_view text);

// Reads a reference (such as a redirect's Location) against a base address: an absolute
// address, "//host/path", "/path", "?query" or a relative path. Nothing when the result is not
// an address that `parse_url` reads.
std::optional<Url> resolve_url(const Url& base, std::string_view reference);

}  // namespace kx::platform
