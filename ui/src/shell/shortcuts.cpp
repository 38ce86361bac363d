/*
 * Turns one frame's key presses into flags and applies the shell's shortcuts. Ctrl+K toggles the
 * command palette. Ctrl+Shift+W flips the widget flag and saves. Escape closes the tool windows,
 * the palette and the preview. While the palette is open, Up and Down move its selection and Enter
 * runs the chosen command. read_frame_keys has to run first, since handle_shortcuts and
 * handle_copy_shortcut (Ctrl+Shift+C) only read its flags.
 */
#include "kx/ui/shell/shortcuts.hpp"

#include <vector>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/palette.hpp"
#include "kx/ui/shell/result_summary.hpp"

namespace kx {
void toggle_palette(AppState& app) {
    app.palette_open = !app.palette_open;
    // Opening clears the query, the previous query and the selection and asks for focus, so each
    // opening starts from an empty search.
    if (app.palette_open) {
        app.palette_query.clear();
        app.palette_prev_query.clear();
        app.palette_selected = 0;
        app.palette_focus = true;
    } else {
        release_palette_focus();
    }
}

namespace {

using platform::Key;

void close_everything(AppState& app) {
    app.history_open = false;
    app.settings_open = false;
    app.takvim_open = false;
    app.cariler_open = false;
    app.archive_open = false;
    app.palette_open = false;
    app.preview_open = false;
    release_palette_focus();
    // State is saved only when the widget flag actually changes, so Escape with the widget already
    // off writes nothing.
    if (app.persisted.widget.aktif) {
        app.persisted.widget.aktif = false;
        save_state(app);
    }
}

void handle_palette_keys(AppState& app, const FrameKeys& keys) {
    const std::size_t count = sync_palette_selection(app).size();
    // With no matches the keys are ignored, which also keeps the modulo below away from a zero
    // count.
    if (count == 0) return;
    // Adding count - 1 instead of subtracting 1 wraps without unsigned underflow. For example,
    // with 5 matches and selection 0, Up gives (0 + 4) % 5 = 4.
    if (keys.up) app.palette_selected = (app.palette_selected + count - 1) % count;
    if (keys.down) app.palette_selected = (app.palette_selected + 1) % count;
    if (keys.enter) {
        const std::vector<std::size_t> matches = match_palette(app);
        // The selection indexes the match list, not the palette itself; the match list holds the
        // palette positions.
        const Command command = app.palette[matches[app.palette_selected]].command;
        run_command(app, command);
        app.palette_open = false;
        release_palette_focus();
    }
}

}  // namespace

FrameKeys read_frame_keys(const platform::Frame& frame) {
    FrameKeys keys;
    for (const platform::KeyPress& press : frame.key_presses()) {
        switch (press.key) {
            case Key::K:
                keys.k = true;
                break;
            case Key::W:
                keys.w = true;
                break;
            case Key::C:
                keys.c = true;
                break;
            case Key::Escape:
                keys.escape = true;
                break;
            case Key::Enter:
                keys.enter = true;
                break;
            case Key::Up:
                keys.up = true;
                break;
            case Key::Down:
                keys.down = true;
                break;
            default:
                break;
        }
    }
    // Modifiers come from the frame as a whole, not from each press.
    const platform::Modifiers held = frame.modifiers();
    keys.ctrl = held.ctrl;
    keys.shift = held.shift;
    return keys;
}

void handle_shortcuts(AppState& app, const FrameKeys& keys) {
    if (keys.k && keys.ctrl) toggle_palette(app);
    if (keys.w && keys.ctrl && keys.shift) {
        app.persisted.widget.aktif = !app.persisted.widget.aktif;
        save_state(app);
    }
    // Escape closes the palette before the palette check below, so arrows and Enter in the same
    // frame are skipped. Ctrl+K with Escape in one frame ends with the palette closed.
    if (keys.escape) close_everything(app);
    if (app.palette_open) handle_palette_keys(app, keys);
}

void handle_copy_shortcut(AppState& app, const FrameKeys& keys) {
    if (keys.c && keys.ctrl && keys.shift) copy_result_summary(app);
}

}  // namespace kx
