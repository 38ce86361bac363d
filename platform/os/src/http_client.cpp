/*
 * Runs an HTTPS GET over detail::send_request and follows redirects itself. Each answer's head is
 * checked for a redirect before the caller's on_head sees it, so only the final answer's head and
 * body reach the caller. Every request of one transfer shares a single deadline taken from
 * total_timeout. http_get_body collects the body into a string up to a byte limit.
 */
#include "kx/platform/http_client.hpp"

#include "http_transport.hpp"

namespace kx::platform {

namespace {

bool same_ascii_case_insensitive(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; every other byte must match exactly.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<std::string_view> find_header(const std::vector<HttpHeader>& headers,
                                            std::string_view name) {
    for (const auto& header : headers) {
        if (same_ascii_case_insensitive(header.name, name)) return header.value;
    }
    return std::nullopt;
}

HttpError error(HttpFailure kind, std::string message) {
    return HttpError{kind, std::move(message)};
}

}  // namespace

std::optional<std::string_view> HttpResponseHead::header(std::string_view name) const {
    return find_header(headers, name);
}

std::expected<HttpResponseHead, HttpError> http_get(const Url& url, const HttpSettings& settings,
                                                    const HttpHeadHandler& on_head,
                                                    const HttpBodySink& on_body) {
    // Plain http is refused before any connection, as is every redirect below that leaves https.
    if (url.scheme != "https") return std::unexpected(error(HttpFailure::RefusedHost,
                                                            "güvensiz adres (https değil)"));
    // A total_timeout of zero or less means no deadline.
    const auto deadline = settings.total_timeout.count() > 0
                              ? detail::Clock::now() + settings.total_timeout
                              : detail::Clock::time_point::max();
    Url current = url;
    for (unsigned request = 1;; ++request) {
        std::optional<std::string> location;
        bool caller_stopped = false;
        HttpResponseHead final_head;
        const auto head_seen = [&](const detail::RawHead& raw) {
            // A status from 300 to 398 counts as a redirect only with a Location header; without
            // one, its head goes to the caller as the final answer.
            if (raw.status >= 300 && raw.status <= 398) {
                if (const auto target = find_header(raw.headers, "Location")) {
                    location = std::string(*target);
                    return false;  // the redirect's own body is of no use
                }
            }
            final_head = HttpResponseHead{raw.status, current, raw.headers};
            caller_stopped = !on_head(final_head);
            return !caller_stopped;
        };
        const auto body_seen = [&](std::string_view piece) {
            caller_stopped = !on_body(piece);
            return !caller_stopped;
        };
        auto sent = detail::send_request(current, settings, deadline, head_seen, body_seen);
        // The location is checked before sent: stopping at the redirect's head makes the request
        // fail, and that failure is passed over.
        if (location) {
            // With max_requests of 3, the third redirect fails before a fourth request is sent.
            if (request >= settings.max_requests) {
                return std::unexpected(error(HttpFailure::Redirects, "çok fazla yönlendirme"));
            }
            auto next = resolve_url(current, *location);
            if (!next) {
                return std::unexpected(error(HttpFailure::Redirects, "okunamayan yönlendirme"));
            }
            if (next->scheme != "https" || (settings.allow_redirect && !settings.allow_redirect(*next))) {
                return std::unexpected(
                    error(HttpFailure::RefusedHost, "izin verilmeyen adrese yönlendirme"));
            }
            current = std::move(*next);
            continue;
        }
        if (!sent) {
            // A stop by either handler is reported as Stopped, whatever the transport said.
            if (caller_stopped) {
                return std::unexpected(error(HttpFailure::Stopped, "aktarım durduruldu"));
            }
            return std::unexpected(std::move(sent.error()));
        }
        return final_head;
    }
}

std::expected<HttpResponse, HttpError> http_get_body(const Url& url, const HttpSettings& settings,
                                                     std::size_t max_body_bytes) {
    std::string body;
    bool too_large = false;
    auto head = http_get(
        url, settings, [](const HttpResponseHead&) { return true; },
        [&](std::string_view piece) {
            // Written as a subtraction so the sum cannot overflow; body never grows past
            // max_body_bytes, so the difference is never negative.
            if (piece.size() > max_body_bytes - body.size()) {
                too_large = true;
                return false;
            }
            body.append(piece);
            return true;
        });
    // Checked before head: the stop the sink asked for makes http_get fail too, and that error
    // would hide the real cause.
    if (too_large) return std::unexpected(error(HttpFailure::TooLarge, "yanıt çok büyük"));
    if (!head) return std::unexpected(std::move(head.error()));
    return HttpResponse{std::move(*head), std::move(body)};
}

namespace detail {

HttpError total_time_out() {
    return error(HttpFailure::TimedOut, "zaman aşımı (toplam süre doldu)");
}

}  // namespace detail

void init_http_client() {
    detail::init_http_library();
}

}  // namespace kx::platform
