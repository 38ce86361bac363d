#include "kx/data/data_file.hpp"
#include "kx/data/safe_save.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

void save_state(AppState& app) {
    const auto saved = save_data_file(data_file_path(), app.persisted, app.recovery_copy_due);
    if (!saved) {
        set_notice(app, "Kaydedilemedi: " + saved.error());
        return;
    }
    // The file that start-up could not load is kept, and the data file now loads again.
    app.recovery_copy_due = false;
}

}  // namespace kx
