/*
 * Sends one HTTPS request per call through libcurl, using HTTP/1.1 with no redirects followed,
 * proxies ignored and gzip accepted, and trusting only what configure_server_trust sets.
 * send_request keeps a Transfer on its stack and hands its address to the header, body and
 * progress callbacks. The header callback collects the status and fields and delivers the head
 * once, at the blank line that ends a non-1xx answer; the body callback passes bytes to the
 * caller's sink; the progress callback enforces the overall deadline and an idle read time-out.
 * After the transfer, the flags in Transfer take precedence over the library's code when the error
 * is chosen. init_http_library performs the global set-up that must come before the first
 * transfer.
 */
#include <curl/curl.h>
#include <openssl/crypto.h>

#include <chrono>
#include <memory>

#include "http_transport.hpp"
#include "linux/server_trust_linux.hpp"

namespace kx::platform::detail {

namespace {

// One deleter, overloaded for the three libcurl handle types, so each unique_ptr frees its handle
// with the matching clean-up call.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// What the library's callbacks share during one transfer.
struct Transfer {
    // Kept so that on_progress can ask the library for the handshake time.
    CURL* curl = nullptr;
    // Points at send_request's arguments, so it is valid only while curl_easy_perform runs.
    const std::function<bool(const RawHead&)>* on_head = nullptr;
    const HttpBodySink* on_body = nullptr;
    std::chrono::milliseconds read_timeout{};
    // The maximum time point means no overall limit applies.
    Clock::time_point deadline = Clock::time_point::max();
    RawHead head;
    // Ensures the head handler runs at most once, whichever path reaches it first.
    bool head_delivered = false;
    // Set when a handler asks to stop; the callbacks then return 0, which makes the library abort
    // the transfer.
    bool stopped = false;
    bool read_timed_out = false;
    bool deadline_passed = false;
    Clock::time_point last_activity = Clock::now();
    bool connected = false;
    // Starts at -1, which no byte total can equal, so the first progress call after connecting
    // always counts as activity.
    curl_off_t bytes_seen = -1;

    // Only the first call runs the handler. Later calls just report whether the transfer may go
    // on, so the blank-line, body and after-perform paths can all call it.
    bool deliver_head() {
        if (head_delivered) return !stopped;
        head_delivered = true;
        stopped = !(*on_head)(head);
        return !stopped;
    }
};

// Strips spaces and tabs at the front, and also CR and LF at the back, so "  Name \r\n" becomes
// "Name".
std::string_view trim_header_space(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// The library passes one header line per call, including its CRLF. Returning anything other than
// the line's size aborts the transfer.
size_t on_header_line(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new answer on this connection (an interim 1xx one is replaced by the next).
        transfer.head = RawHead{};
        // Reads the digits after the first space: "HTTP/1.1 204 No Content\r\n" gives 204. A
        // status line with no space leaves the status at 0.
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            int status = 0;
            for (std::size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9';
                 ++i) {
                status = status * 10 + (line[i] - '0');
            }
            transfer.head.status = status;
        }
        return line.size();
    }
    if (trim_header_space(line).empty()) {
        // Interim 1xx answers also end in a blank line. They are skipped, and the next status line
        // resets the head.
        if (transfer.head.status >= 100 && transfer.head.status < 200) return line.size();
        // Returning 0 fails the transfer, and send_request reports it as Stopped through
        // transfer.stopped.
        return transfer.deliver_head() ? line.size() : 0;
    }
    // The line is split at the first colon, so "Content-Type: text/html; a=b:c" keeps "text/html;
    // a=b:c" as its value. A line without a colon is dropped.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        transfer.head.headers.push_back(HttpHeader{std::string(trim_header_space(line.substr(0, colon))),
                                                   std::string(trim_header_space(line.substr(colon + 1)))});
    }
    return line.size();
}

// Returning 0 makes the library abort with a write error, which send_request reports as Stopped.
size_t on_body_bytes(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    // Usually the head has already been delivered at the blank line; in that case this call only
    // checks the stop flag.
    if (!transfer.deliver_head()) return 0;
    if (!(*transfer.on_body)(std::string_view(data, size * count))) {
        transfer.stopped = true;
        return 0;
    }
    return size * count;
}

// The library has only a whole-transfer time-out; a wait for the next byte is timed here,
// counted from the end of the TLS handshake (the connect time-out covers what comes before).
// The deadline of the whole transfer is kept here too, as it spans the requests of redirects.
int on_progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    // A nonzero return aborts the transfer. The flags set just before it tell send_request which
    // of the two limits ended it.
    auto& transfer = *static_cast<Transfer*>(user);
    const auto now = Clock::now();
    // Checked first, so the deadline also applies during connecting and the handshake.
    if (now >= transfer.deadline) {
        transfer.deadline_passed = true;
        return 1;
    }
    if (!transfer.connected) {
        curl_off_t handshake_done = 0;
        // This stays 0 until the TLS handshake is done, so the idle clock does not run before
        // then.
        curl_easy_getinfo(transfer.curl, CURLINFO_APPCONNECT_TIME_T, &handshake_done);
        if (handshake_done == 0) return 0;
        transfer.connected = true;
        transfer.last_activity = now;
    }
    // Any change in the byte total resets the idle clock. For example, with a 30 s read timeout, a
    // transfer stuck at the same total for 30 s stops.
    if (received + sent != transfer.bytes_seen) {
        transfer.bytes_seen = received + sent;
        transfer.last_activity = now;
        return 0;
    }
    if (now - transfer.last_activity >= transfer.read_timeout) {
        transfer.read_timed_out = true;
        return 1;
    }
    return 0;
}

// Groups the library's codes into the program's failure kinds: TLS codes become Certificate,
// resolve and connect codes become Connection, and mid-transfer losses become Connection with
// their own message. Any other code becomes Other, carrying the library's text.
HttpError failure_of(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return {HttpFailure::TimedOut, "zaman aşımı"};
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return {HttpFailure::Certificate, "sunucunun sertifikası doğrulanamadı"};
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return {HttpFailure::Connection, "bağlantı kurulamadı"};
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return {HttpFailure::Connection, "bağlantı kesildi"};
        case CURLE_BAD_CONTENT_ENCODING:
            return {HttpFailure::Other, "yanıt çözülemedi"};
        default:
            return {HttpFailure::Other, std::string("aktarım hatası (") + curl_easy_strerror(code) + ")"};
    }
}

// The address goes to the library as the parts parse_url found, never as text to read again.
std::unique_ptr<CURLU, CurlDeleter> library_url(const Url& url) {
    // Returns null if the handle cannot be made or any part is refused.
    std::unique_ptr<CURLU, CurlDeleter> handle(curl_url());
    if (!handle) return nullptr;
    // The port is always set explicitly, so the Url's own choice of default is the one used.
    const std::string port = std::to_string(url.effective_port());
    // Splits at the first '?': "/a/b?x=1?y" gives path "/a/b" and query "x=1?y".
    const std::size_t question = url.path_and_query.find('?');
    const std::string path = url.path_and_query.substr(0, question);
    const bool ok =
        curl_url_set(handle.get(), CURLUPART_SCHEME, url.scheme.c_str(), 0) == CURLUE_OK &&
        curl_url_set(handle.get(), CURLUPART_HOST, url.host.c_str(), 0) == CURLUE_OK &&
        curl_url_set(handle.get(), CURLUPART_PORT, port.c_str(), 0) == CURLUE_OK &&
        curl_url_set(handle.get(), CURLUPART_PATH, path.c_str(), 0) == CURLUE_OK &&
        (question == std::string::npos ||
         curl_url_set(handle.get(), CURLUPART_QUERY, url.path_and_query.c_str() + question + 1,
                      0) == CURLUE_OK);
    if (!ok) return nullptr;
    return handle;
}

}  // namespace

void init_http_library() {
    // Check threads are never joined and may be inside a TLS handshake when the process exits;
    // the TLS library's own clean-up at exit would free its state under them.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    // Runs after the crypto library's own init, so the no-at-exit setting is already in place.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::expected<void, HttpError> send_request(const Url& url, const HttpSettings& settings,
                                            Clock::time_point deadline,
                                            const std::function<bool(const RawHead&)>& on_head,
                                            const HttpBodySink& on_body) {
    // Every handle here is freed by CurlDeleter on every return path, including the early ones.
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    auto address = library_url(url);
    if (!curl || !address) return std::unexpected(HttpError{HttpFailure::Other, "istek hazırlanamadı"});

    bool has_user_agent = false;
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    // After curl_slist_append, the grown list may be the same pointer the unique_ptr holds. reset
    // on the same pointer would free it, so it is released first. If the append fails, the old
    // list stays owned and the lambda returns false.
    const auto add_header = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown) {
            (void)headers.release();
            headers.reset(grown);
        }
        return grown != nullptr;
    };
    // Once one append fails, the && stops further appends, and the request fails when configured
    // is checked.
    bool headers_ok = true;
    for (const auto& header : settings.headers) {
        // The name must match exactly, so a header spelled "user-agent" still gets the default
        // added.
        has_user_agent = has_user_agent || header.name == "User-Agent";
        headers_ok = headers_ok && add_header(header.name + ": " + header.value);
    }
    if (!has_user_agent) headers_ok = headers_ok && add_header("User-Agent: Kestrane");

    // Lives on this stack frame; the callbacks receive its address, which stays valid for the
    // whole of curl_easy_perform.
    Transfer transfer;
    transfer.curl = curl.get();
    transfer.on_head = &on_head;
    transfer.on_body = &on_body;
    transfer.read_timeout = settings.read_timeout;
    transfer.deadline = deadline;

    CURL* c = curl.get();
    // Every option must be accepted, and the chain stops at the first refusal. NOSIGNAL keeps
    // time-outs off signals in a threaded program. NOPROGRESS 0 turns the progress callback on.
    // The address handle and the header list must outlive the transfer, which they do.
    const bool configured =
        headers_ok && curl_easy_setopt(c, CURLOPT_CURLU, address.get()) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1}) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
        // An empty proxy name keeps the library from reading the proxy variables.
        curl_easy_setopt(c, CURLOPT_PROXY, "") == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*") == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip") == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(settings.connect_timeout.count())) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header_line) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body_bytes) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L) == CURLE_OK && configure_server_trust(c);
    if (!configured) return std::unexpected(HttpError{HttpFailure::Other, "istek hazırlanamadı"});

    // Blocks until the transfer ends, and all callbacks run on this thread.
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        // An answer without a body still reaches the caller's head handler.
        if (!transfer.deliver_head()) {
            return std::unexpected(HttpError{HttpFailure::Stopped, "aktarım durduruldu"});
        }
        return {};
    }
    // Callback aborts produce generic codes, so the recorded reason wins. A handler's stop comes
    // first, then the deadline, then the idle time-out, and only then the library's code.
    if (transfer.stopped) return std::unexpected(HttpError{HttpFailure::Stopped, "aktarım durduruldu"});
    if (transfer.deadline_passed) return std::unexpected(total_time_out());
    if (transfer.read_timed_out) return std::unexpected(HttpError{HttpFailure::TimedOut, "zaman aşımı"});
    return std::unexpected(failure_of(code));
}

}  // namespace kx::platform::detail
