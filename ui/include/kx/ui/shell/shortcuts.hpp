// The main window's keyboard shortcuts and the palette's keys, handled at the start of a frame
// before anything is drawn; the copy shortcut, which reads the result, after the page.
#pragma once

#include "kx/platform/main_window.hpp"

namespace kx {

struct AppState;

// What one frame's input says about the keys the shell reacts to. A key counts as pressed when
// the frame holds at least one key-down event for it (repeats included); Ctrl and Shift are the
// frame's modifier state, not those recorded with each event.
struct FrameKeys {
    bool k = false, w = false, c = false;
    bool escape = false, enter = false, up = false, down = false;
    bool ctrl = false, shift = false;
};

FrameKeys read_frame_keys(const platform::Frame& frame);

// Opens or closes the palette, as Ctrl+K and the top bar's palette tab do: opening empties the
// query, selects the first match and asks for the focus; closing drops the search field's focus.
void toggle_palette(AppState& app);

// In order: Ctrl+K toggles the palette (opening empties its query and asks for the focus),
// Ctrl+Shift+W toggles the widget and saves, Esc closes every window, the palette and the widget
// (saving only when the widget was open); then, while the palette is still open, Up and Down
// move the selection with wrap-around and Enter runs the selected entry and closes the palette.
void handle_shortcuts(AppState& app, const FrameKeys& keys);

// Ctrl+Shift+C copies the result summary when there is a result (copy_result_summary), with no
// notice. Called once the page has taken the frame's keys: the result then holds digits typed in
// the same frame, and the frame before, which the start of this one has not computed from.
void handle_copy_shortcut(AppState& app, const FrameKeys& keys);

}  // namespace kx
