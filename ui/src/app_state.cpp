#include "kx/ui/app_state.hpp"

namespace kx {

void set_notice(AppState& app, std::string_view message) {
    app.notice.lifetime_secs = 3;
    app.notice.shown_at = std::chrono::steady_clock::now();
    app.notice.text = std::string(message);
}

}  // namespace kx
