// HTTPS GET requests for the updater: one transfer at a time on the calling thread, redirects
// followed by our own loop so that every address on the way is read by `parse_url` and judged
// by the caller, certificates checked against the root certificates built into the program (the
// system's store is not used), no proxy (the environment's proxy variables are ignored), gzip
// answers decoded.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kx/platform/url.hpp"

namespace kx::platform {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpSettings {
    std::chrono::milliseconds connect_timeout{8000};  // name look-up, connection, TLS handshake
    std::chrono::milliseconds read_timeout{15000};    // longest wait for any next byte
    // The whole transfer, redirects included, however steadily bytes arrive; zero: no limit.
    std::chrono::milliseconds total_timeout{0};
    // Requests in one transfer, the first included: 3 follows at most two redirects, and a
    // third redirect answer fails the transfer.
    unsigned max_requests = 3;
    // Sent in this order after the client's own Host and Accept-Encoding; a missing User-Agent
    // is sent as "Kestrane".
    std::vector<HttpHeader> headers;
    // Judges every address a redirect leads to (the first address is the caller's own choice).
    // Unset: any https address. A redirect to http always fails.
    std::function<bool(const Url&)> allow_redirect;
};

// The final answer, after the redirects that were followed.
struct HttpResponseHead {
    int status = 0;
    Url final_url;
    std::vector<HttpHeader> headers;  // as received, in order

    // The value of the first header of that name (compared without regard to ASCII case).
    std::optional<std::string_view> header(std::string_view name) const;
};

enum class HttpFailure {
    Connection,     // name look-up, refused or broken connection
    Certificate,    // the server's certificate or the TLS handshake failed
    TimedOut,       // connect, read or total time-out
    Redirects,      // more redirects than allowed, or one without a readable https address
    RefusedHost,    // a redirect to an address that allow_redirect refused, or to http
    TooLarge,       // the body is longer than the caller's limit
    Stopped,        // a handler of the caller returned false
    Other,
};

struct HttpError {
    HttpFailure kind = HttpFailure::Other;
    std::string message;  // short Turkish text for the user ("bağlantı kurulamadı", ...)
};

// Called once with the final answer's head before any body byte; false ends the transfer with
// HttpFailure::Stopped (for example a Content-Length above the caller's limit).
using HttpHeadHandler = std::function<bool(const HttpResponseHead&)>;
// Called with each piece of the decoded body in order; false ends the transfer likewise.
using HttpBodySink = std::function<bool(std::string_view)>;

// GET url (https only), streaming the final answer's body to on_body. Any status is an answer:
// callers judge 4xx and 5xx themselves. Redirect answers (300 to 398 with a Location header)
// are followed within max_requests. Blocks for the whole transfer; never throws except for
// lack of memory or what the handlers throw.
std::expected<HttpResponseHead, HttpError> http_get(const Url& url, const HttpSettings& settings,
                                                    const HttpHeadHandler& on_head,
                                                    const HttpBodySink& on_body);

struct HttpResponse {
    HttpResponseHead head;
    std::string body;
};

// http_get that keeps the whole body, failing with HttpFailure::TooLarge as soon as it grows past
// max_body_bytes (never more than that is held).
std::expected<HttpResponse, HttpError> http_get_body(const Url& url, const HttpSettings& settings,
                                                     std::size_t max_body_bytes);

// Sets up the HTTP library for the process; call once in main before any thread starts a
// transfer. Without it each transfer sets the library up itself, which is not thread-safe.
void init_http_client();

}  // namespace kx::platform
