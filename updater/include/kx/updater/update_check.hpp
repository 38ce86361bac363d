// The release check and the bodies of the threads that run it.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kx/updater/update_slots.hpp"

namespace kx {

// The largest release document read; a longer answer fails the check.
inline constexpr std::size_t MAX_RELEASE_DOCUMENT_BYTES = 1 << 20;

// The verdict of one check: the release to offer, or nothing when there is no newer one that
// the program can install. The error is a short Turkish reason why no verdict could be reached
// (no connection, a refused certificate, an error status, an unreadable answer).
using UpdateCheckResult = std::expected<std::optional<UpdateInfo>, std::string>;

// The verdict on the API's answer: 404 (no published release) and a readable document without
// an offered release give nothing; another status of 400 or above, a body that is not one JSON
// value or an answer longer than MAX_RELEASE_DOCUMENT_BYTES give the reason.
UpdateCheckResult read_release_answer(int status, std::string_view body,
                                      std::string_view current_version);

// GETs the latest release (User-Agent "Kestrane-UpdateChecker", the service's JSON media type)
// with the updater's HTTP settings and judges it. Blocks for one request; never throws except
// for lack of memory.
UpdateCheckResult check_for_update(std::string_view current_version);

// The start-up check: stores a found release; any other outcome leaves the slot alone.
void store_startup_check_result(const UpdateSlot& slot, const UpdateCheckResult& result);
// The manual check: stores the verdict, present or absent, or the reason it failed.
void store_manual_check_result(const UpdateSlot& slot, const UpdateCheckResult& result);

// Thread bodies: check against APP_VERSION, store the outcome as above, then call wake_up (when
// set) so the interface draws it at once. Every exception is caught (the start-up check then
// stays silent; the manual one stores a failure).
void run_startup_update_check(UpdateSlot slot, std::function<void()> wake_up = {}) noexcept;
void run_manual_update_check(UpdateSlot slot, std::function<void()> wake_up = {}) noexcept;

// Start the thread bodies above on a thread of their own that nobody waits for, each with its
// own share of the slot. Throw std::system_error when no thread can be created.
void start_startup_update_check(const UpdateSlot& slot, std::function<void()> wake_up);
void start_manual_update_check(const UpdateSlot& slot, std::function<void()> wake_up);

// The settings window's one-line status of the checks.
std::string update_status_text(bool checks_enabled, const UpdateSlot& slot);

}  // namespace kx
