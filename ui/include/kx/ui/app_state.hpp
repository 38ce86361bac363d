// The one application object and its notice, owned by the runner and used on the UI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kx/data/records.hpp"

namespace kx {

// The one-line message shown to the user. A new notice replaces the previous one whole.
struct Notice {
    std::optional<std::string> text;                 // none until the first notice; never cleared
    std::chrono::steady_clock::time_point shown_at;  // when text was last set
    std::uint64_t lifetime_secs = 3;                 // whole seconds it stays visible
};

struct AppState {
    PersistedState persisted;  // everything that is saved; every save writes it whole
    Notice notice;
    // Start-up found a data file it could not read or load; the next complete save keeps that
    // file as veri.json.bak whatever it holds by then (see load_data_file).
    bool recovery_copy_due = false;
    // Never saved: each start begins with these.
    std::string current_mode = "kdv";  // the mode shown on the calculator screen
    std::string applied_theme;         // theme name last applied to the toolkit
    double applied_zoom = 1.0;         // zoom factor last applied to the toolkit
};

// Shows message as the notice for 3 seconds from now. Never fails.
void set_notice(AppState& app, std::string_view message);

// Writes app.persisted to the data file at data_file_path() with the safe save. On success
// clears recovery_copy_due and leaves the notice alone; on failure the notice becomes
// "Kaydedilemedi: {}" with the save's message and nothing else changes, so the next save
// writes the same state again.
void save_state(AppState& app);

}  // namespace kx
