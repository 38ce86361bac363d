#include "kx/ui/shell/update_polling.hpp"

#include "kx/ui/app_state.hpp"

namespace kx {

bool announce_found_release(AppState& app) {
    if (app.update_announced || !app.update_slot->holds_value()) return false;
    app.update_announced = true;
    set_notice(app, "Yeni sürüm mevcut — üst panelden 'İndir ve kur' yapabilirsiniz");
    return true;
}

}  // namespace kx
