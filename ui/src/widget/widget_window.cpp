#include "kx/ui/widget/widget_window.hpp"

#include "widget/widget_content.hpp"
#include "widget/widget_geometry.hpp"

namespace kx {

platform::SecondWindowOptions widget_window_options(const AppState& app) {
    const WidgetSettings& settings = app.persisted.widget;
    platform::SecondWindowOptions options;
    options.title = WIDGET_TITLE;
    options.inner_size = widget::widget_size_base(settings);
    options.min_inner_size = widget::MIN_INNER_SIZE;
    options.resizable = true;
    options.decorated = false;
    options.always_on_top = settings.ustte;
    if (!app.widget_position_restored && settings.konum &&
        widget::is_storable_position(settings.konum->first, settings.konum->second)) {
        options.outer_position = widget::Vec2{settings.konum->first, settings.konum->second};
    }
    return options;
}

void show_widget_window(AppState& app, platform::Frame& main_frame) {
    if (!app.persisted.widget.aktif) {
        app.widget_position_restored = false;
        app.widget_focus = 0;
        return;
    }
    const platform::SecondWindowOptions options = widget_window_options(app);
    const bool position_sent = options.outer_position.has_value();
    const platform::SecondWindowState state = main_frame.show_second_window(
        options, [&](platform::GuiContext& gui, platform::Frame& frame) {
            // Sent or not, the stored position is tried once per opening.
            app.widget_position_restored = true;
            Ui ui{gui, frame};
            widget::show_widget(app, ui, main_frame, position_sent);
        });
    if (state.close_requested) {
        app.persisted.widget.aktif = false;
        save_state(app);
    }
}

}  // namespace kx
