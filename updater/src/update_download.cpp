#include "update_download.hpp"

#include <kx/text.hpp>

#include "kx/platform/http_client.hpp"
#include "kx/updater/sha256_text.hpp"
#include "kx/updater/update_install.hpp"
#include "kx/updater/update_url.hpp"
#include "update_http.hpp"

namespace kx {

std::optional<std::uint64_t> read_content_length(std::string_view value) {
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (number > (UINT64_MAX - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

std::optional<std::string> download_verified_archive(const UpdateInfo& info) {
    const std::string digest = to_lower_ascii(trim_white_space(info.digest));
    if (!is_allowed_update_url(info.zip_url) || !parse_sha256_text(digest)) return std::nullopt;
    const auto url = platform::parse_url(info.zip_url);
    if (!url) return std::nullopt;

    const auto head_acceptable = [](const platform::HttpResponseHead& head) {
        if (head.status >= 400 || !is_allowed_update_url(head.final_url.href())) return false;
        const auto announced = head.header("Content-Length");
        const auto length = announced ? read_content_length(*announced) : std::nullopt;
        return !length || *length <= MAX_UPDATE_BYTES;
    };
    std::string body;
    const auto keep = [&body](std::string_view piece) {
        if (piece.size() > MAX_UPDATE_BYTES - body.size()) return false;
        body.append(piece);
        return true;
    };
    const auto head = platform::http_get(*url, update_download_settings(), head_acceptable, keep);
    if (!head || !head_acceptable(*head)) return std::nullopt;
    if (!sha256_matches(body, digest)) return std::nullopt;
    return body;
}

}  // namespace kx
