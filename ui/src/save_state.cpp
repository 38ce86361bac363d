#include "kx/data/safe_save.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {
namespace {

// The state as the data file would hold it: field errors are derived every frame, never stored.
PersistedState without_field_errors(PersistedState state) {
    for (auto& [id, input] : state.inputs) input.field_errors.clear();
    return state;
}

std::expected<void, std::string> write_data_file(AppState& app) {
    auto saved = save_data_file(app.data_path, app.persisted, app.recovery_copy_due);
    if (!saved) return saved;
    // The file that start-up could not load is kept, and the data file now loads again.
    app.recovery_copy_due = false;
    remember_stored_state(app);
    return {};
}

}  // namespace

void save_state(AppState& app) {
    const auto saved = write_data_file(app);
    if (!saved) set_notice(app, "Kaydedilemedi: " + saved.error());
}

void remember_stored_state(AppState& app) {
    app.last_stored = without_field_errors(app.persisted);
}

bool persisted_changed(const AppState& app) {
    return !app.last_stored || without_field_errors(app.persisted) != *app.last_stored;
}

std::expected<void, std::string> save_state_at_close(AppState& app) {
    if (!persisted_changed(app)) return {};
    return write_data_file(app);
}

}  // namespace kx
