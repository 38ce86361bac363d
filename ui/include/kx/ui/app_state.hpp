// The one application object and its notice, owned by the runner and used on the UI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/records.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/ui/shell/commands.hpp"
#include "kx/updater/update_slots.hpp"

namespace kx {

using MonotonicTime = std::chrono::steady_clock::time_point;

// The one-line message shown to the user. A new notice replaces the previous one whole.
struct Notice {
    std::optional<std::string> text;  // none until the first notice; never cleared
    MonotonicTime shown_at;           // when text was last set
    // When the first frame that drew this text whole drew it; none while no frame has.
    std::optional<MonotonicTime> seen_at;
    std::uint64_t lifetime_secs = 3;  // whole seconds it stays visible
};

// An install's outcome that ends this window once its notice has been on screen for a while:
// the replacement under way, or a verified copy of the new release that the install staged but
// could not put in place, which starts first.
struct InstallEnding {
    std::chrono::milliseconds notice_time;  // how long the notice shows before the window ends
    // notice_time after the first frame that showed the notice whole; none until one has.
    std::optional<MonotonicTime> due;
    std::optional<std::filesystem::path> staged_copy;  // none: the replacement is under way
    std::string reason;    // why the copy was staged, for the notice if it cannot start
    bool closing = false;  // the window was asked to close: nothing is left to do
};

// Everything of the program's window. Only `persisted` reaches the data file; every other field
// starts afresh with each start, with the values given here.
struct AppState {
    PersistedState persisted;  // everything that is saved; every save writes it whole
    std::filesystem::path data_path = data_file_path();  // where it was read from and is saved
    // Start-up found a data file it could not read or load; the next complete save keeps that
    // file as veri.json.bak whatever it holds by then (see load_data_file).
    bool recovery_copy_due = false;
    // Start-up found a data file this user may not read: the notice that says so, with its path
    // and the system's reason, once the first frame is shown (see load_data_file).
    std::optional<std::string> data_file_unreadable;
    // `persisted` as it was last loaded or saved, less what the program fills in by itself
    // (field errors, input records and choice slots that hold only their mode's defaults): the
    // close saves only when the state differs from it, so a mere open and close never rewrites
    // the file.
    std::optional<PersistedState> last_stored;
    // The last close-time save failed and nothing has been saved since: the user was told, and
    // the next close goes without saving.
    bool close_save_failed = false;

    std::string current_mode = "kdv";  // the mode shown on the calculator screen
    std::optional<CalcResult> result;  // live result of current_mode, replaced every frame
    // The mode and inputs `result` was computed from. The engine is pure, so while they stay the
    // same the result is kept instead of computed again each frame (a long batch costs ms).
    std::string result_mode;
    std::optional<InputState> result_input;
    Notice notice;

    // Command palette.
    std::vector<PaletteEntry> palette = build_palette_entries();  // never changed
    std::string palette_query;
    std::string palette_prev_query;      // the query of the previous frame
    std::uint64_t palette_selected = 0;  // position within the current match list
    bool palette_focus = false;          // the search field is to take the keyboard focus

    std::string new_cari_name;        // name field of the client-card window
    std::string archive_cari_filter;  // client id the period archive shows; empty: all
    std::string preview_title;        // print preview window
    std::string preview_text;
    std::string widget_mode_search;  // search text of the widget's mode picker

    std::string applied_theme = "dark";  // theme name last applied to the toolkit
    double applied_zoom = 1.0;           // zoom factor last applied to the toolkit

    std::optional<std::vector<HistEntry>> undo_history;  // the history before it was cleared
    std::optional<MonotonicTime> copied_at;              // last copy of the result summary
    std::optional<MonotonicTime> widget_copied_at;       // the widget's last copy

    UpdateSlot update_slot = make_update_slot();        // release found by the update checks
    DownloadSlot download_slot = make_download_slot();  // outcome of an update install

    // Where the main window last drew the brand and the current mode's title, none where the
    // window cut it off: a frame that shows neither cannot be judged (see first_screen_check.hpp).
    std::optional<platform::WindowRect> brand_drawn;
    std::optional<platform::WindowRect> mode_title_drawn;
    // This frame's picture is checked for the brand and the mode title: the floating windows
    // inside the main window, which could cover them, wait for the frames after it.
    bool first_screen_check_due = false;

    std::uint64_t widget_focus = 0;  // widget text field that receives keypad input
    std::uint64_t settings_tab = 0;  // 0 Görünüm, 1 Widget, 2 Veri, 3 Hakkında

    bool history_open = false;
    bool settings_open = false;
    bool takvim_open = false;
    bool cariler_open = false;
    bool archive_open = false;
    bool palette_open = false;
    bool preview_open = false;

    // The narrowest the widget's full form may be: what its header needs, as measured when the
    // widget was last drawn (0 before that).
    float widget_full_min_width = 0;
    bool widget_position_restored = false;  // the stored position was sent for this opening
    // The widget's own window could not be created or drawn in this opening: until the widget
    // closes, its content shows in a window inside the main window and no other is tried.
    bool widget_in_main_window = false;
    // "Konumu sıfırla" while the widget is open: its window goes for one frame and comes back
    // where a first opening puts it, so the window and the stored position agree.
    bool widget_reopen_due = false;
    bool downloading = false;       // a download started and its outcome is not handled
    bool update_announced = false;  // the new-release notice was shown for the slot's content
    bool download_handled = false;  // the current download outcome was handled
    std::optional<InstallEnding> install_ending;
};

// Shows message as the notice for 3 seconds (or lifetime_secs) from now. Never fails.
void set_notice(AppState& app, std::string_view message, std::uint64_t lifetime_secs = 3);

// True while the notice has text and fewer whole seconds than its lifetime have passed since it
// was set (a clock that reads earlier than shown_at counts as no time passed).
bool notice_visible(const Notice& notice, MonotonicTime now) noexcept;

// True while the notice is visible but no frame has drawn it whole yet: the frame after one
// that held it out of sight, or that set it after the notice window was drawn, must come at
// once, not with the user's next input.
bool notice_awaits_frame(const Notice& notice, MonotonicTime now) noexcept;

// Writes app.persisted to the data file at app.data_path with the safe save. On success
// clears recovery_copy_due, remembers the state as stored and leaves the notice alone; on
// failure the notice becomes "Kaydedilemedi: {}" with the save's message and nothing else
// changes, so the next save writes the same state again.
void save_state(AppState& app);

// Records app.persisted as the state the data file holds (after a load or a save).
void remember_stored_state(AppState& app);

// True when app.persisted differs from what was last loaded or saved. What the program fills
// in by itself does not count: field errors, which are never stored, an input record that holds
// only its mode's defaults (as opening a mode adds one), and a choice default in an empty slot.
bool persisted_changed(const AppState& app);

// The save when the main window is asked to close: saves once when persisted_changed, else
// touches nothing. True when the window may close: nothing to save, the save succeeded, or the
// previous close's save failed and nothing has been saved since (the user has seen why and
// closes anyway, giving the changes up). When the save fails the notice becomes
// "Kaydedilemedi: {}" and it gives false: the window stays open.
bool save_state_at_close(AppState& app);

// The save when the user's session ends, after which the window goes whatever happens: saves
// once when persisted_changed, also after a close whose save failed (the cause may have been
// mended since, and this is the last chance). A failure cannot be shown any more; it is written
// to errors as one line "Kaydedilemedi: {}" with the save's message.
void save_state_at_session_end(AppState& app, std::ostream& errors);

}  // namespace kx
