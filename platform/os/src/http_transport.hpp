// One request of a transfer, answered by the system's HTTP library; the redirect loop above it
// (http_client.cpp) is the same on every system.
#pragma once

#include <chrono>
#include <expected>
#include <functional>

#include "kx/platform/http_client.hpp"

namespace kx::platform::detail {

struct RawHead {
    int status = 0;
    std::vector<HttpHeader> headers;
};

using Clock = std::chrono::steady_clock;

// Sends one GET of url with the settings' time-outs and headers, without following redirects,
// and fails with total_time_out() once deadline has passed. on_head sees the answer's head
// before any body byte; when it or on_body returns false, the transfer ends with
// HttpFailure::Stopped.
std::expected<void, HttpError> send_request(const Url& url, const HttpSettings& settings,
                                            Clock::time_point deadline,
                                            const std::function<bool(const RawHead&)>& on_head,
                                            const HttpBodySink& on_body);

// The failure of a transfer that outlived the settings' total_timeout.
HttpError total_time_out();

// The library's process-wide set-up, for init_http_client.
void init_http_library();

}  // namespace kx::platform::detail
