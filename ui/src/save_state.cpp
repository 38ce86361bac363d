#include <iterator>
#include <ostream>
#include <utility>

#include "kx/data/safe_save.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/calc_request.hpp"

namespace kx {
namespace {

// The state as far as the user changed it. Field errors are derived every frame, never stored.
// The program fills in by itself what a mode's form shows: a record for a mode opened in the
// main form or the widget, and the choice defaults of its empty slots. Such a record says no
// more than a missing one, and a filled default no more than an empty slot, so neither may
// rewrite a file the user did not touch.
PersistedState as_the_user_left_it(PersistedState state) {
    for (auto it = state.inputs.begin(); it != state.inputs.end();) {
        InputState& input = it->second;
        input.field_errors.clear();
        fill_input_defaults(input, it->first);
        InputState untouched;
        fill_input_defaults(untouched, it->first);
        it = input == untouched ? state.inputs.erase(it) : std::next(it);
    }
    return state;
}

std::expected<void, std::string> write_data_file(AppState& app) {
    auto saved = save_data_file(app.data_path, app.persisted, app.recovery_copy_due);
    if (!saved) return saved;
    // The file that start-up could not load is kept, and the data file now loads again.
    app.recovery_copy_due = false;
    app.close_save_failed = false;
    remember_stored_state(app);
    return {};
}

}  // namespace

void save_state(AppState& app) {
    const auto saved = write_data_file(app);
    if (!saved) set_notice(app, "Kaydedilemedi: " + saved.error());
}

void remember_stored_state(AppState& app) {
    app.last_stored = as_the_user_left_it(app.persisted);
}

bool persisted_changed(const AppState& app) {
    return !app.last_stored || as_the_user_left_it(app.persisted) != *app.last_stored;
}

bool save_state_at_close(AppState& app) {
    if (std::exchange(app.close_save_failed, false) || !persisted_changed(app)) return true;
    const auto saved = write_data_file(app);
    if (saved) return true;
    set_notice(app, "Kaydedilemedi: " + saved.error());
    app.close_save_failed = true;
    return false;
}

void save_state_at_session_end(AppState& app, std::ostream& errors) {
    if (!persisted_changed(app)) return;
    if (const auto saved = write_data_file(app); !saved) {
        errors << "Kaydedilemedi: " << saved.error() << '\n' << std::flush;
    }
}

}  // namespace kx
