// Actions whose windows and files come later. Each says so instead of failing silently; the
// real operation replaces its line here when it lands.
#include "kx/ui/actions/history_actions.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {
namespace {

void not_available_yet(AppState& app) {
    set_notice(app, "Bu işlem henüz kullanılamıyor");
}

}  // namespace

void export_history_csv(AppState& app) { not_available_yet(app); }
void clear_history(AppState& app) { not_available_yet(app); }

}  // namespace kx
