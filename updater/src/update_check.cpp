/*
 * Asks the release API for the latest release and turns its answer into an UpdateCheckResult. A
 * 404 gives an empty result. A status of 400 or more, or a body that is too large or not JSON,
 * gives an error. Anything else goes to evaluate_release with the current version. The start-up
 * and manual checks each run on a detached thread, store into the UpdateSlot they share and then
 * call the optional wake-up. The start-up check keeps only a found release, while the manual check
 * stores whatever came back, failures included. update_status_text reads that slot back for
 * display.
 */
#include "kx/updater/update_check.hpp"

#include <thread>

#include "failure_text.hpp"
#include "kx/data/json_document.hpp"
#include "kx/data/version.hpp"
#include "kx/updater/release_document.hpp"
#include "kx/updater/update_url.hpp"
#include "update_http.hpp"

namespace kx {

UpdateCheckResult read_release_answer(int status, std::string_view body,
                                      std::string_view current_version) {
    // A 404 is answered with an empty result, not an error, so it never reaches the error-status
    // text below.
    if (status == 404) return std::nullopt;
    if (status >= 400) {
        return std::unexpected(error_status_text(status));
    }
    // The size is checked here again because read_release_answer accepts any body, not only one
    // fetched with the cap.
    if (body.size() > MAX_RELEASE_DOCUMENT_BYTES) return std::unexpected("yanıt çok büyük");
    const auto document = parse_json_document(body);
    if (!document) return std::unexpected("yanıt okunamadı");
    return evaluate_release(*document, current_version);
}

UpdateCheckResult check_for_update(std::string_view current_version) {
    const auto url = platform::parse_url(LATEST_RELEASE_URL);
    auto answer =
        platform::http_get_body(*url, release_check_settings(), MAX_RELEASE_DOCUMENT_BYTES);
    if (!answer) return std::unexpected(std::move(answer.error().message));
    return read_release_answer(answer->head.status, answer->body, current_version);
}

void store_startup_check_result(const UpdateSlot& slot, const UpdateCheckResult& result) {
    // Only a found release is stored; a failure or an empty result leaves the slot as it was.
    if (result && *result) slot->store(**result);
}

void store_manual_check_result(const UpdateSlot& slot, const UpdateCheckResult& result) {
    if (result) {
        // An empty result is stored as well, so a manual check replaces whatever the slot held
        // before.
        slot->store(*result);
    } else {
        slot->store_failure(result.error());
    }
}

namespace {

void wake(const std::function<void()>& wake_up) {
    if (wake_up) wake_up();
}

}  // namespace

// An exception leaving a detached thread's function would call std::terminate, hence noexcept with
// a catch-all; the wake-up sits inside the try, so a failed start-up check wakes nobody.
void run_startup_update_check(UpdateSlot slot, std::function<void()> wake_up) noexcept {
    try {
        store_startup_check_result(slot, check_for_update(APP_VERSION));
        wake(wake_up);
    } catch (...) {
        // A check that cannot finish finds nothing; the start-up check says so to nobody.
    }
}

void run_manual_update_check(UpdateSlot slot, std::function<void()> wake_up) noexcept {
    try {
        store_manual_check_result(slot, check_for_update(APP_VERSION));
    } catch (...) {
        try {
            slot->store_failure(current_failure_text());
        } catch (...) {
            // Without memory for the reason the slot keeps what it held.
        }
    }
    // The wake-up runs after success and failure alike, so the interface always learns that the
    // manual check ended.
    try {
        wake(wake_up);
    } catch (...) {
    }
}

void start_startup_update_check(const UpdateSlot& slot, std::function<void()> wake_up) {
    // std::thread copies its arguments, so the thread holds its own UpdateSlot handle after the
    // caller returns.
    std::thread(run_startup_update_check, slot, std::move(wake_up)).detach();
}

void start_manual_update_check(const UpdateSlot& slot, std::function<void()> wake_up) {
    std::thread(run_manual_update_check, slot, std::move(wake_up)).detach();
}

// The order matters: a disabled check wins, then a found release, then a stored failure, and only
// then "none found".
std::string update_status_text(bool checks_enabled, const UpdateSlot& slot) {
    if (!checks_enabled) return "Güncelleme kontrolü kapalı — ağ isteği yapılmaz";
    if (const auto release = slot->read()) return "Yeni sürüm v" + release->version + " mevcut";
    if (const auto failure = slot->failure()) return "Güncelleme kontrol edilemedi: " + *failure;
    return "Yeni sürüm bulunamadı";
}

}  // namespace kx
