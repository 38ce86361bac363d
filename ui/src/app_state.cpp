/*
 * Sets notices with a lifetime and decides from the steady clock whether one is still visible or
 * not yet drawn.
 */
#include "kx/ui/app_state.hpp"

namespace kx {

void set_notice(AppState& app, std::string_view message, std::uint64_t lifetime_secs) {
    app.notice.lifetime_secs = lifetime_secs;
    app.notice.shown_at = std::chrono::steady_clock::now();
    app.notice.seen_at.reset();
    app.notice.text = std::string(message);
}

// A time before shown_at counts as zero elapsed. Elapsed time is truncated to whole seconds, so a
// lifetime of 3 shows until three full seconds have passed.
bool notice_visible(const Notice& notice, MonotonicTime now) noexcept {
    if (!notice.text) return false;
    const auto elapsed =
        now < notice.shown_at
            ? std::chrono::seconds(0)
            : std::chrono::duration_cast<std::chrono::seconds>(now - notice.shown_at);
    return static_cast<std::uint64_t>(elapsed.count()) < notice.lifetime_secs;
}

// seen_at is cleared by set_notice, so a fresh notice awaits a frame until it is marked seen.
bool notice_awaits_frame(const Notice& notice, MonotonicTime now) noexcept {
    return !notice.seen_at && notice_visible(notice, now);
}

}  // namespace kx
