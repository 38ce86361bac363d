#include "kx/ui/widget/widget_window.hpp"

#include <imgui.h>

#include <algorithm>

#include "widget/widget_content.hpp"
#include "widget/widget_geometry.hpp"
#include "widget/widget_in_main_window.hpp"

namespace kx {
namespace {

// Draws the widget in its own native window with the main window's look: the window's context
// takes the main context's style each frame, so a theme applied earlier in the frame shows in
// the widget in the same frame. False when the window could not be created or drawn and the
// widget has not been drawn this frame.
bool show_in_own_window(AppState& app, Ui& main_ui, const platform::SecondWindowOptions& options) {
    const ImGuiStyle main_style = ImGui::GetStyle();
    const bool position_sent = options.outer_position.has_value();
    bool drawn = false;
    const platform::SecondWindowState state = main_ui.frame.show_second_window(
        options, [&](platform::GuiContext& gui, platform::Frame& frame) {
            drawn = true;
            ImGui::GetStyle() = main_style;
            // Sent or not, the stored position is tried once per opening.
            app.widget_position_restored = true;
            Ui ui{gui, frame};
            widget::show_widget_in_own_window(app, ui, main_ui.frame, position_sent);
        });
    if (state.close_requested) {
        app.persisted.widget.aktif = false;
        save_state(app);
    }
    if (state.failure.empty()) return true;
    // Not tried again in this opening; the window inside the main window is placed afresh.
    app.widget_in_main_window = true;
    app.widget_position_restored = false;
    return drawn;
}

}  // namespace

platform::SecondWindowOptions widget_window_options(const AppState& app) {
    const WidgetSettings& settings = app.persisted.widget;
    platform::SecondWindowOptions options;
    options.title = WIDGET_TITLE;
    options.inner_size = widget::widget_size_base(settings);
    options.min_inner_size = widget::MIN_INNER_SIZE;
    if (!settings.kompakt) {
        options.min_inner_size[0] = std::max(options.min_inner_size[0], app.widget_full_min_width);
    }
    options.resizable = true;
    options.decorated = false;
    options.always_on_top = settings.ustte;
    if (!app.widget_position_restored && settings.konum &&
        widget::is_storable_position(settings.konum->first, settings.konum->second)) {
        options.outer_position = widget::Vec2{settings.konum->first, settings.konum->second};
    }
    return options;
}

void show_widget_window(AppState& app, Ui& main_ui) {
    if (!app.persisted.widget.aktif) {
        app.widget_position_restored = false;
        app.widget_focus = 0;
        app.widget_in_main_window = false;
        app.widget_reopen_due = false;
        return;
    }
    if (app.widget_reopen_due) {
        // Not asked for in this frame, the window goes; the next frame opens it anew.
        app.widget_reopen_due = false;
        main_ui.frame.request_repaint();
        return;
    }
    const platform::SecondWindowOptions options = widget_window_options(app);
    if (!app.widget_in_main_window && show_in_own_window(app, main_ui, options)) return;
    if (app.first_screen_check_due) return;
    widget::show_widget_in_main_window(app, main_ui, options);
}

}  // namespace kx
