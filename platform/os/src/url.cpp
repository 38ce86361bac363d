/*
 * Parses http and https URL text into a Url and resolves references against one. parse_url strips
 * the text, reads the scheme, drops any user info, and normalises the host by percent-decoding,
 * lower-casing and rewriting IPv4 forms. It checks the port and unsets the scheme's default,
 * resolves dot segments and encodes the path, encodes the query and drops the fragment.
 * resolve_url only joins base and reference into absolute text for parse_url, so both pass the
 * same checks.
 */
#include "kx/platform/url.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace kx::platform {

namespace {

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

int hex_value(char c) {
    if (is_ascii_digit(c)) return c - '0';
    const char lower = ascii_lower(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Leading and trailing C0 controls and blanks go; tabs and line breaks go wherever they stand.
std::string strip_url_text(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] != '\t' && text[i] != '\n' && text[i] != '\r') out += text[i];
    }
    return out;
}

// The scheme of "scheme:rest" lower-cased, with the position after the colon.
std::optional<std::pair<std::string, std::size_t>> read_scheme(std::string_view text) {
    if (text.empty() || !is_ascii_alpha(text[0])) return std::nullopt;
    std::string scheme;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return std::pair{scheme, i + 1};
        if (!is_ascii_alpha(c) && !is_ascii_digit(c) && c != '+' && c != '-' && c != '.') break;
        scheme += ascii_lower(c);
    }
    return std::nullopt;
}

bool is_forbidden_domain_byte(unsigned char c) {
    if (c <= 0x20 || c == 0x7F) return true;
    constexpr std::string_view forbidden = "#%/:<>?@[\\]^|";
    return forbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

// Only a percent sign followed by two hex digits is decoded, so a%41 gives aA while %4 or %zz are
// kept as written.
std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One part of an IPv4 address: decimal, octal after a leading 0, hex after 0x.
std::optional<std::uint64_t> read_ipv4_number(std::string_view part) {
    if (part.empty()) return std::nullopt;
    unsigned base = 10;
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        base = 16;
        part.remove_prefix(2);
    } else if (part.size() >= 2 && part[0] == '0') {
        base = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char c : part) {
        const int digit = hex_value(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFull) value = 0x100000000ull;  // stays too large, never wraps
    }
    return value;
}

// The last label counts, after one trailing dot is dropped, when it is all decimal digits or a 0x
// hex number; a.1 and a.0x1f count, and example.com does not.
bool ends_in_a_number(std::string_view host) {
    if (host.ends_with('.')) host.remove_suffix(1);
    const std::size_t dot = host.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? host : host.substr(dot + 1);
    if (last.empty()) return false;
    bool all_digits = true;
    for (const char c : last) all_digits = all_digits && is_ascii_digit(c);
    if (all_digits) return true;
    return read_ipv4_number(last).has_value() && (last.starts_with("0x") || last.starts_with("0X"));
}

// Up to four numbers, all but the last fitting a byte, while the last fills the bytes that remain.
// For example, 127.1 and 0x7f000001 both give 127.0.0.1.
std::optional<std::string> read_ipv4(std::string_view host) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            parts.push_back(host.substr(start, i - start));
            start = i + 1;
        }
    }
    // A single trailing dot is allowed; an empty part anywhere else fails to read.
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    if (parts.size() > 4) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (const auto part : parts) {
        const auto number = read_ipv4_number(part);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return std::nullopt;
    }
    // With n numbers the last must stay below 2^(8*(5-n)): 2^32 for one, 2^24 for two, 2^8 for
    // four.
    const std::uint64_t last_limit = 1ull << (8 * (5 - numbers.size()));
    if (numbers.back() >= last_limit) return std::nullopt;
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!out.empty()) out += '.';
        out += std::to_string((address >> shift) & 0xFF);
    }
    return out;
}

// An IPv6 literal is kept as written (lower-cased) once its characters are plausible; such an
// address can never equal a host name, which is all the callers compare.
std::optional<std::string> read_ipv6(std::string_view inside) {
    if (inside.empty()) return std::nullopt;
    std::string out = "[";
    for (const char c : inside) {
        if (hex_value(c) < 0 && c != ':' && c != '.') return std::nullopt;
        out += ascii_lower(c);
    }
    return out + "]";
}

std::optional<std::string> read_host(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '[') {
        if (text.back() != ']') return std::nullopt;
        return read_ipv6(text.substr(1, text.size() - 2));
    }
    const std::string decoded = percent_decode(text);
    if (decoded.empty()) return std::nullopt;
    std::string host;
    for (const char c : decoded) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || is_forbidden_domain_byte(byte)) return std::nullopt;
        host += ascii_lower(c);
    }
    if (ends_in_a_number(host)) return read_ipv4(host);
    return host;
}

// An empty text or the scheme's default port leaves port unset. False for anything but a number
// up to 65535.
bool read_port(std::string_view text, std::string_view scheme, std::optional<std::uint16_t>& port) {
    port.reset();
    if (text.empty()) return true;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (!is_ascii_digit(c)) return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535) return false;
    }
    const std::uint32_t default_port = scheme == "https" ? 443 : 80;
    if (value != default_port) port = static_cast<std::uint16_t>(value);
    return true;
}

// Controls, space, DEL, bytes from 0x80 up and the extra bytes become % and two upper-case hex
// digits: a space gives %20.
void percent_encode_into(std::string& out, char c, std::string_view extra) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || extra.find(c) != std::string_view::npos) {
        constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    } else {
        out += c;
    }
}

// Matches one or two dots case-insensitively, with any dot written as %2e, as in %2E%2e.
bool is_dot_segment(std::string_view segment, int dots) {
    std::string lower;
    for (const char c : segment) lower += ascii_lower(c);
    return dots == 1 ? (lower == "." || lower == "%2e")
                     : (lower == ".." || lower == ".%2e" || lower == "%2e." || lower == "%2e%2e");
}

// The path with backslashes read as slashes, dot segments resolved and unsafe bytes encoded.
std::string normalise_path(std::string_view path) {
    if (path.empty()) return "/";
    std::vector<std::string> segments;
    std::size_t start = 1;  // the text after the leading slash
    for (std::size_t i = start; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
        const std::string_view segment = path.substr(start, i - start);
        const bool last = i == path.size();
        if (is_dot_segment(segment, 2)) {
            if (!segments.empty()) segments.pop_back();
            if (last) segments.emplace_back();
        } else if (is_dot_segment(segment, 1)) {
            if (last) segments.emplace_back();
        } else {
            std::string encoded;
            for (const char c : segment) percent_encode_into(encoded, c, "\"#<>?`{}");
            segments.push_back(std::move(encoded));
        }
        start = i + 1;
    }
    std::string out;
    for (const auto& segment : segments) out += "/" + segment;
    return out.empty() ? "/" : out;
}

}  // namespace

std::uint16_t Url::effective_port() const noexcept {
    if (port) return *port;
    return scheme == "https" ? 443 : 80;
}

std::string Url::href() const {
    std::string out = scheme + "://" + host;
    if (port) out += ":" + std::to_string(*port);
    return out + path_and_query;
}

std::optional<Url> parse_url(std::string_view text) {
    const std::string input = strip_url_text(text);
    const auto scheme = read_scheme(input);
    // Every other scheme, and text with no scheme, is refused.
    if (!scheme || (scheme->first != "http" && scheme->first != "https")) return std::nullopt;
    Url url;
    url.scheme = scheme->first;

    std::size_t pos = scheme->second;
    while (pos < input.size() && (input[pos] == '/' || input[pos] == '\\')) ++pos;
    const std::size_t authority_end = input.find_first_of("/\\?#", pos);
    std::string_view authority = std::string_view(input).substr(pos, authority_end - pos);
    pos = authority_end == std::string::npos ? input.size() : authority_end;

    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::size_t colon = std::string_view::npos;
    // A bracketed host has colons of its own, so the port colon is looked for only right after the
    // closing bracket; any other byte there refuses the URL.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            colon = close + 1;
        }
    } else {
        colon = authority.find(':');
    }
    const std::string_view host_text = authority.substr(0, colon);
    const std::string_view port_text =
        colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);

    auto host = read_host(host_text);
    if (!host) return std::nullopt;
    url.host = std::move(*host);
    if (!read_port(port_text, url.scheme, url.port)) return std::nullopt;

    // The fragment is cut off and never kept. A ? before it starts the query, whose bytes are
    // encoded with quote, #, <, > and apostrophe as extras, so ?a b becomes ?a%20b.
    const std::size_t fragment = input.find('#', pos);
    const std::string_view rest = std::string_view(input).substr(pos, fragment - pos);
    const std::size_t question = rest.find('?');
    url.path_and_query = normalise_path(rest.substr(0, question));
    if (question != std::string_view::npos) {
        url.path_and_query += '?';
        for (const char c : rest.substr(question + 1)) {
            percent_encode_into(url.path_and_query, c, "\"#<>'");
        }
    }
    return url;
}

// Text with a scheme is parsed alone, so mailto:x fails. Also, //h/p keeps the base scheme, /p
// keeps the origin, empty or #f gives the base path and query, and ?q replaces only the query.
// Anything else joins the base directory, so base /a/b with ../c gives /c.
std::optional<Url> resolve_url(const Url& base, std::string_view reference) {
    const std::string input = strip_url_text(reference);
    if (read_scheme(input)) return parse_url(input);
    std::string origin = base.scheme + "://" + base.host;
    if (base.port) origin += ":" + std::to_string(*base.port);
    const auto is_slash = [](char c) { return c == '/' || c == '\\'; };
    if (input.size() >= 2 && is_slash(input[0]) && is_slash(input[1])) {
        return parse_url(base.scheme + ":" + input);
    }
    if (!input.empty() && is_slash(input[0])) return parse_url(origin + input);
    const std::string_view base_path =
        std::string_view(base.path_and_query).substr(0, base.path_and_query.find('?'));
    if (input.empty() || input[0] == '#') return parse_url(origin + base.path_and_query);
    if (input[0] == '?') return parse_url(origin + std::string(base_path) + input);
    const std::string_view directory = base_path.substr(0, base_path.rfind('/') + 1);
    return parse_url(origin + std::string(directory) + input);
}

}  // namespace kx::platform
