// The drawing of one widget frame: header, separator, form and resize grip, then the frame's
// requests.
#pragma once

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/toolkit/ui.hpp"
#include "widget/widget_frame.hpp"

namespace kx::widget {

// The size of the form's captions and headings, the smallest the compact card's main value
// shrinks to from its own size to show whole.
inline constexpr float CAPTION_SIZE = 10.0f;
inline constexpr float COMPACT_AMOUNT_SIZE = 25.0f;

// One frame of the widget drawn into the toolkit window that the caller has begun (and ends
// after it): header, separator, form and resize grip, then the frame's requests and the window's
// size and position. inner_size: the window's area below any title bar, in points; ui.frame
// moves, resizes and locates that window. position_sent: the stored position was sent to the
// window for this frame. main_frame minimises the main window.
void show_widget(AppState& app, Ui& ui, platform::Frame& main_frame, bool position_sent,
                 Vec2 inner_size);

// One frame of the widget in its own native window, filling it.
void show_widget_in_own_window(AppState& app, Ui& ui, platform::Frame& main_frame,
                               bool position_sent);

// The header row: badge, title, the drag area that moves the window, and the four buttons.
void show_widget_header(WidgetFrame& frame, AppState& app, Ui& ui, platform::Frame& main_frame);

// True while a header drag started in the current window and has not ended.
bool header_drag_in_progress();

// The body below the header: the compact card or the full calculator.
void show_widget_form(WidgetFrame& frame, AppState& app, Ui& ui);

}  // namespace kx::widget
