#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "http_transport.hpp"
#include "windows/server_trust_windows.hpp"

namespace kx::platform::detail {

namespace {

class Handle {
public:
    explicit Handle(HINTERNET handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr) WinHttpCloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

// Header texts and parsed addresses are ASCII; header bytes beyond it pass as Latin-1.
std::wstring widen(std::string_view text) {
    std::wstring out;
    for (const char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::string narrow(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text) out += c < 0x100 ? static_cast<char>(c) : '?';
    return out;
}

HttpError failure_of(DWORD error) {
    switch (error) {
        case ERROR_WINHTTP_TIMEOUT:
            return {HttpFailure::TimedOut, "zaman aşımı"};
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        case ERROR_WINHTTP_CANNOT_CONNECT:
            return {HttpFailure::Connection, "bağlantı kurulamadı"};
        case ERROR_WINHTTP_CONNECTION_ERROR:
            return {HttpFailure::Connection, "bağlantı kesildi"};
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
            return {HttpFailure::Certificate, "sunucunun sertifikası doğrulanamadı"};
        default:
            return {HttpFailure::Other, "aktarım hatası (" + std::to_string(error) + ")"};
    }
}

std::unexpected<HttpError> last_failure() {
    return std::unexpected(failure_of(GetLastError()));
}

std::unexpected<HttpError> certificate_failure() {
    return std::unexpected(
        HttpError{HttpFailure::Certificate, "sunucunun sertifikası doğrulanamadı"});
}

// The system store is not consulted: the server's chain must end in one of the built-in roots,
// be meant for server authentication and name the address's host.
bool server_chain_trusted(HINTERNET request, const std::string& host) {
    const HCERTSTORE roots = trusted_roots();
    if (roots == nullptr) return false;
    PCCERT_CONTEXT certificate = nullptr;
    DWORD size = sizeof certificate;
    if (!WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) ||
        certificate == nullptr) {
        return false;
    }
    CERT_CHAIN_ENGINE_CONFIG config{};
    // The size of the form that first had the exclusive root: every system since accepts it,
    // while the newer, longer form is refused by some implementations.
    config.cbSize = offsetof(CERT_CHAIN_ENGINE_CONFIG, dwExclusiveFlags);
    config.hExclusiveRoot = roots;
    HCERTCHAINENGINE engine = nullptr;
    bool trusted = false;
    if (CertCreateCertificateChainEngine(&config, &engine)) {
        LPSTR server_auth = const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH);
        CERT_CHAIN_PARA para{};
        para.cbSize = sizeof para;
        para.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
        para.RequestedUsage.Usage.cUsageIdentifier = 1;
        para.RequestedUsage.Usage.rgpszUsageIdentifier = &server_auth;
        PCCERT_CHAIN_CONTEXT chain = nullptr;
        if (CertGetCertificateChain(engine, certificate, nullptr, certificate->hCertStore, &para, 0,
                                    nullptr, &chain)) {
            std::wstring name = widen(host);
            SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
            ssl.cbSize = sizeof ssl;
            ssl.dwAuthType = AUTHTYPE_SERVER;
            ssl.pwszServerName = name.data();
            CERT_CHAIN_POLICY_PARA policy{};
            policy.cbSize = sizeof policy;
            policy.pvExtraPolicyPara = &ssl;
            CERT_CHAIN_POLICY_STATUS status{};
            status.cbSize = sizeof status;
            // The chain's own status as well: a policy check may pass a chain that stops short
            // of any trusted root.
            trusted =
                chain->TrustStatus.dwErrorStatus == CERT_TRUST_NO_ERROR &&
                CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status) &&
                status.dwError == 0;
            CertFreeCertificateChain(chain);
        }
        CertFreeCertificateChainEngine(engine);
    }
    CertFreeCertificateContext(certificate);
    return trusted;
}

// What the request's status callback shares with the thread that sends the request. WinHTTP runs
// the request on threads of its own and reports each step to the callback, and the thread waits
// for that report no longer than the time left: when the deadline passes it closes the request
// handle, which ends whatever phase the request is in (connection, TLS handshake, headers or
// body). The record lives on the heap and goes with the last of its two holders, the thread and
// WinHTTP's handle, which may still be busy after the thread has left.
struct RequestState {
    HANDLE reported = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> holders{1};
    std::atomic<bool> closed{false};
    HINTERNET request = nullptr;
    std::string host;
    // The last step reported (a WINHTTP_CALLBACK_STATUS_ value) and what came with it.
    std::atomic<DWORD> step{0};
    std::atomic<DWORD> error{0};
    std::atomic<DWORD> amount{0};
    // The peer is judged once the TLS handshake is done and before a byte of the request goes
    // out; for a peer not trusted the callback closes the request handle, which cancels the send.
    std::atomic<bool> judged{false};
    std::atomic<bool> refused{false};
    // Where a read puts the body; kept here, as a read may still be running after a time-out.
    std::vector<char> buffer = std::vector<char>(64 * 1024);

    ~RequestState() {
        if (reported != nullptr) CloseHandle(reported);
    }
    void release() {
        if (holders.fetch_sub(1) == 1) delete this;
    }
    // Closes the request handle once, whichever of the thread and the callback comes first.
    void close_request() {
        if (request != nullptr && !closed.exchange(true)) WinHttpCloseHandle(request);
    }
    void report(DWORD status) {
        step = status;
        SetEvent(reported);
    }
};

void CALLBACK on_request_status(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info,
                                DWORD length) {
    if (context == 0) return;
    auto& state = *reinterpret_cast<RequestState*>(context);
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDING_REQUEST:
            state.judged = true;
            // Nothing may leave a callback that WinHTTP calls; a failure to judge refuses.
            try {
                if (server_chain_trusted(handle, state.host)) return;
            } catch (...) {
            }
            state.refused = true;
            state.close_request();
            return;
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            state.report(status);
            return;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
            state.amount = *static_cast<const DWORD*>(info);
            state.report(status);
            return;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            state.amount = length;
            state.report(status);
            return;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            state.error = static_cast<const WINHTTP_ASYNC_RESULT*>(info)->dwError;
            state.report(status);
            return;
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            // The last report for this handle: a waiting thread wakes, then WinHTTP lets go.
            state.report(status);
            state.release();
            return;
        default:
            return;
    }
}

// The time left until deadline, as a WinHTTP time-out no longer than limit_ms; at least 1, as 0
// would mean no time-out at all.
int capped_timeout(int limit_ms, Clock::time_point deadline) {
    if (deadline == Clock::time_point::max()) return limit_ms;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 1, limit_ms));
}

RawHead read_head(HINTERNET request) {
    RawHead head;
    DWORD status = 0;
    DWORD size = sizeof status;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    head.status = static_cast<int>(status);
    size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                             raw.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
        return head;
    }
    raw.resize(size / sizeof(wchar_t));
    std::size_t start = raw.find(L"\r\n");  // after the status line
    while (start != std::wstring::npos && start + 2 < raw.size()) {
        start += 2;
        const std::size_t stop = raw.find(L"\r\n", start);
        const std::wstring_view line = std::wstring_view(raw).substr(
            start, stop == std::wstring::npos ? raw.npos : stop - start);
        const std::size_t colon = line.find(L':');
        if (colon != std::wstring_view::npos) {
            std::wstring_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == L' ' || value.front() == L'\t')) {
                value.remove_prefix(1);
            }
            head.headers.push_back(HttpHeader{narrow(line.substr(0, colon)), narrow(value)});
        }
        start = stop;
    }
    return head;
}

}  // namespace

void init_http_library() {}

std::expected<void, HttpError> send_request(const Url& url, const HttpSettings& settings,
                                            Clock::time_point deadline,
                                            const std::function<bool(const RawHead&)>& on_head,
                                            const HttpBodySink& on_body) {
    if (Clock::now() >= deadline) return std::unexpected(total_time_out());
    std::wstring agent = L"Kestrane";
    std::wstring extra_headers;
    for (const auto& header : settings.headers) {
        if (header.name == "User-Agent") {
            agent = widen(header.value);
        } else {
            extra_headers += widen(header.name + ": " + header.value + "\r\n");
        }
    }
    Handle session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    if (!session) return last_failure();
    const Endpoint endpoint = connection_endpoint(url);
    Handle connection(WinHttpConnect(session.get(), endpoint.host.c_str(), endpoint.port, 0));
    if (!connection) return last_failure();
    const std::wstring path = widen(url.path_and_query);

    // Released, and its request closed, before the connection and the session go.
    struct Share {
        RequestState* state = new RequestState;
        ~Share() {
            state->close_request();
            state->release();
        }
    } share;
    RequestState& state = *share.state;
    if (state.reported == nullptr) return last_failure();
    state.host = url.host;
    state.request =
        WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    if (state.request == nullptr) return last_failure();
    const HINTERNET request = state.request;

    const int read_ms = static_cast<int>(settings.read_timeout.count());
    const int connect_ms =
        capped_timeout(static_cast<int>(settings.connect_timeout.count()), deadline);
    const int first_read_ms = capped_timeout(read_ms, deadline);
    DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION;
    // The chain is judged in on_request_status against the built-in roots, with the host name;
    // the system's own check would consult its store.
    DWORD security = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&state);
    if (!WinHttpSetTimeouts(request, connect_ms, connect_ms, first_read_ms, first_read_ms) ||
        !WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof redirects) ||
        !WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled) ||
        !WinHttpSetOption(request, WINHTTP_OPTION_SECURITY_FLAGS, &security, sizeof security) ||
        !WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) ||
        WinHttpSetStatusCallback(request, on_request_status,
                                 WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS |
                                     WINHTTP_CALLBACK_FLAG_SEND_REQUEST |
                                     WINHTTP_CALLBACK_FLAG_HANDLES,
                                 0) == WINHTTP_INVALID_STATUS_CALLBACK) {
        return last_failure();
    }
    // From here on the handle reports its closing to the callback, which then lets go.
    ++state.holders;
    DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_GZIP;
    // Before Windows 8.1 there is no decoding: the request then asks for no encoding at all.
    (void)WinHttpSetOption(request, WINHTTP_OPTION_DECOMPRESSION, &decompression,
                           sizeof decompression);

    const auto failure = [&](DWORD error) {
        if (error == ERROR_WINHTTP_TIMEOUT && Clock::now() >= deadline) {
            return std::unexpected(total_time_out());
        }
        return std::unexpected(failure_of(error));
    };
    // Waits for the step the request was sent on to be reported, at most until the deadline.
    const auto reached = [&](DWORD wanted) -> std::expected<void, HttpError> {
        for (;;) {
            DWORD wait_ms = INFINITE;
            if (deadline != Clock::time_point::max()) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                        .count();
                wait_ms = static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
            }
            if (WaitForSingleObject(state.reported, wait_ms) != WAIT_OBJECT_0) {
                state.close_request();
                return std::unexpected(total_time_out());
            }
            // A peer never judged is a peer not trusted, whatever the library reports.
            if (state.refused) return certificate_failure();
            const DWORD step = state.step;
            if (step == WINHTTP_CALLBACK_STATUS_REQUEST_ERROR) return failure(state.error);
            // Closed by nobody else: nothing more will be reported.
            if (step == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
                return failure(ERROR_WINHTTP_OPERATION_CANCELLED);
            }
            if (step == wanted) return {};
        }
    };
    // Each phase gets no longer than the time left when it starts.
    const auto receive_within = [&](int limit_ms, DWORD option) {
        DWORD ms = static_cast<DWORD>(capped_timeout(limit_ms, deadline));
        return WinHttpSetOption(request, option, &ms, sizeof ms);
    };

    if (!WinHttpSendRequest(
            request, extra_headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : extra_headers.c_str(),
            static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0, 0, context)) {
        return failure(GetLastError());
    }
    if (auto sent = reached(WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE); !sent) return sent;
    if (!state.judged) return certificate_failure();
    // The headers as a whole, however slowly they arrive, within the time left as well.
    const bool head_bounded =
        deadline == Clock::time_point::max() ||
        receive_within(std::numeric_limits<int>::max(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT);
    if (!receive_within(read_ms, WINHTTP_OPTION_RECEIVE_TIMEOUT) || !head_bounded ||
        !WinHttpReceiveResponse(request, nullptr)) {
        return failure(GetLastError());
    }
    if (auto head = reached(WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE); !head) return head;
    if (!on_head(read_head(request))) {
        return std::unexpected(HttpError{HttpFailure::Stopped, "aktarım durduruldu"});
    }
    for (;;) {
        if (!receive_within(read_ms, WINHTTP_OPTION_RECEIVE_TIMEOUT) ||
            !WinHttpQueryDataAvailable(request, nullptr)) {
            return failure(GetLastError());
        }
        if (auto available = reached(WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE); !available) {
            return available;
        }
        const DWORD waiting = state.amount;
        if (waiting == 0) return {};
        // Only what has arrived is read, so that a read never waits for more.
        const DWORD wanted = std::min<DWORD>(waiting, static_cast<DWORD>(state.buffer.size()));
        if (!WinHttpReadData(request, state.buffer.data(), wanted, nullptr)) {
            return failure(GetLastError());
        }
        if (auto read = reached(WINHTTP_CALLBACK_STATUS_READ_COMPLETE); !read) return read;
        const DWORD read = state.amount;
        if (read == 0) return {};
        if (!on_body(std::string_view(state.buffer.data(), read))) {
            return std::unexpected(HttpError{HttpFailure::Stopped, "aktarım durduruldu"});
        }
    }
}

}  // namespace kx::platform::detail
