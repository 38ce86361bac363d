/*
 * Downloads a release archive into memory only after its address and digest text pass their
 * checks. It can stop the transfer midway through two handlers given to http_get: one judges the
 * response head (status, final address, announced length) and the other appends each piece within
 * MAX_UPDATE_BYTES. Both write their reason into a shared refusal string, which is reported ahead
 * of the client's own error. The finished body is returned only if its SHA-256 equals the expected
 * digest.
 */
#include "update_download.hpp"

#include <kx/text.hpp>
#include <new>

#include "failure_text.hpp"
#include "kx/platform/http_client.hpp"
#include "kx/updater/sha256_text.hpp"
#include "kx/updater/update_install.hpp"
#include "kx/updater/update_url.hpp"
#include "update_http.hpp"

namespace kx {
namespace {

std::string archive_too_large() {
    return "arşiv 64 MiB sınırını aşıyor";
}

}  // namespace

std::optional<std::uint64_t> read_content_length(std::string_view value) {
    // Only one leading "+" is dropped; "+" alone becomes empty and is refused below.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The check runs before multiplying, so the value cannot wrap: for "18446744073709551616"
        // the last step has number 1844674407370955161 against (UINT64_MAX - 6) / 10 =
        // 1844674407370955160 and fails, while a final digit 5 passes.
        if (number > (UINT64_MAX - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

std::expected<std::string, std::string> download_verified_archive(
    const UpdateInfo& info, std::chrono::milliseconds deadline) {
    // The digest is trimmed and lower-cased once, and the same text is then both parsed and
    // compared.
    const std::string digest = to_lower_ascii(trim_white_space(info.digest));
    if (!is_allowed_update_url(info.zip_url)) {
        return std::unexpected(std::string("izin verilmeyen indirme adresi"));
    }
    if (!parse_sha256_text(digest)) {
        return std::unexpected(std::string("sürümün SHA-256 özeti yok ya da okunamadı"));
    }
    const auto url = platform::parse_url(info.zip_url);
    if (!url) return std::unexpected(std::string("izin verilmeyen indirme adresi"));

    // Why a handler below stopped the transfer; the client itself only says that it stopped.
    std::string refusal;
    const auto head_acceptable = [&refusal](const platform::HttpResponseHead& head) {
        if (head.status >= 400) {
            refusal = error_status_text(head.status);
        } else if (!is_allowed_update_url(head.final_url.href())) {
            refusal = "izin verilmeyen adrese yönlendirme";
        } else {
            const auto announced = head.header("Content-Length");
            // A missing or unreadable Content-Length refuses nothing; keep still enforces the
            // limit on the actual bytes.
            const auto length = announced ? read_content_length(*announced) : std::nullopt;
            if (length && *length > MAX_UPDATE_BYTES) refusal = archive_too_large();
        }
        return refusal.empty();
    };
    std::string body;
    const auto keep = [&body, &refusal](std::string_view piece) {
        // Written as a subtraction so that size plus piece cannot overflow; body.size() never
        // exceeds MAX_UPDATE_BYTES because every append passes this test.
        if (piece.size() > MAX_UPDATE_BYTES - body.size()) {
            refusal = archive_too_large();
            return false;
        }
        // The HTTP library calls this from C code, which no exception may cross.
        try {
            body.append(piece);
        } catch (const std::bad_alloc&) {
            refusal = OUT_OF_MEMORY;
            return false;
        }
        return true;
    };
    const auto head =
        platform::http_get(*url, update_download_settings(deadline), head_acceptable, keep);
    // A stopped transfer also comes back as a client error, so the handler's own reason is checked
    // first as the more precise one.
    if (!refusal.empty()) return std::unexpected(refusal);
    if (!head) return std::unexpected(head.error().message);
    // The head checks run again on the returned head, so they hold even if the handler was not
    // called for it.
    if (!head_acceptable(*head)) return std::unexpected(refusal);
    if (!sha256_matches(body, digest)) {
        return std::unexpected(std::string("arşivin SHA-256 özeti beklenenle uyuşmuyor"));
    }
    return body;
}

}  // namespace kx
