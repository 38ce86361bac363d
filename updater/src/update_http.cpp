/*
 * Builds the HTTP settings for the updater's two kinds of request, which differ in their redirect
 * rule and in whether the whole transfer has a time limit, plus the user text for an error status.
 */
#include "update_http.hpp"

#include "kx/updater/update_url.hpp"

namespace kx {

platform::HttpSettings update_download_settings(std::chrono::milliseconds deadline) {
    platform::HttpSettings settings;
    settings.total_timeout = deadline;
    settings.allow_redirect = [](const platform::Url& url) {
        return is_allowed_update_url(url.href());
    };
    return settings;
}

platform::HttpSettings release_check_settings() {
    platform::HttpSettings settings;
    settings.headers = {{"User-Agent", "Kestrane-UpdateChecker"},
                        {"Accept", "application/vnd.github+json"}};
    // The API host is read once and captured by value.
    const std::string api_host = platform::parse_url(LATEST_RELEASE_URL)->host;
    settings.allow_redirect = [api_host](const platform::Url& url) {
        return url.host == api_host;
    };
    return settings;
}

std::string error_status_text(int status) {
    return "sunucu " + std::to_string(status) + " yanıtı verdi";
}

}  // namespace kx
