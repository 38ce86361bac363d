/*
 * Hosts the settings window: a row of tab buttons, a separator, and a scroll area showing the
 * chosen tab, all inside the common tool-window frame. The file also defines the drawing pieces
 * the tabs share and a few label helpers. The selected tab is copied from app.settings_tab,
 * changed by a click on the tab row, used to draw the body, and then stored back, so a clicked tab
 * shows in the same frame. The window's minimum width comes from the measured width of the tab
 * strip.
 */
#include "kx/ui/tool_windows/settings_window.hpp"

#include <imgui.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "kx/data/persisted_state.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "settings_parts.hpp"

namespace kx {

namespace {

// The index of each label is the case number that show_settings draws for it.
constexpr std::array<std::string_view, 4> TAB_LABELS = {"Görünüm", "Widget", "Veri", "Hakkında"};

void show_settings_tabs(std::uint64_t& tab) {
    for (std::size_t i = 0; i < TAB_LABELS.size(); ++i) {
        if (i > 0) tk::same_row();
        if (settings::selectable_button(TAB_LABELS[i], tab == i)) tab = i;
    }
}

// The tab strip's size: the window is never narrower, so every tab stays in reach.
ImVec2 tab_strip_size() {
    const ImGuiStyle& style = ImGui::GetStyle();
    // n tabs have n - 1 gaps between them; for 4 tabs that is 3 item spacings. Each tab then adds
    // its text width plus frame padding on both sides.
    float width = style.ItemSpacing.x * static_cast<float>(TAB_LABELS.size() - 1);
    for (const std::string_view label : TAB_LABELS) {
        width += ImGui::CalcTextSize(label.data(), label.data() + label.size()).x +
                 2.0f * style.FramePadding.x;
    }
    // The width is rounded up to a whole pixel; the height is one button row.
    return {std::ceil(width), ImGui::GetFrameHeight()};
}

void show_settings(AppState& app, Ui& ui, const ThemeColors& colors, std::uint64_t tab) {
    switch (tab) {
        case 0:
            settings::show_display_tab(app, ui, colors);
            break;
        case 1:
            settings::show_widget_tab(app, ui, colors);
            break;
        case 2:
            settings::show_data_tab(app, ui, colors);
            break;
        // Index 3 and any out-of-range stored index show the about tab.
        default:
            settings::show_about_tab(app, ui, colors);
            break;
    }
}

}  // namespace

namespace settings {

void heading(Ui& ui, std::string_view text, const ThemeColors& colors) {
    tk::text(ui, text, tk::strong_style(15.5f, colors.text));
}

void note(Ui& ui, std::string_view text, const ThemeColors& colors) {
    tk::text_wrapped(ui, text, tk::text_style(12.0f, colors.muted));
}

void divider(float space_before, const ThemeColors& colors) {
    tk::space(space_before);
    tk::separator_line(colors.border);
    tk::space(10.0f);
}

bool selectable_button(std::string_view label, bool selected) {
    if (selected) {
        // A selected button borrows the pressed colour; the pop below runs only when this push
        // happened.
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    }
    const std::string text(label);
    const bool clicked = ImGui::Button(text.c_str());
    if (selected) ImGui::PopStyleColor();
    return clicked;
}

}  // namespace settings

std::string zoom_label(double font_scale) {
    char text[32];
    // For example, 1.0 becomes "1.00×".
    std::snprintf(text, sizeof text, "%.2f\u00D7", font_scale);
    return text;
}

std::string widget_size_label(float width, float height) {
    // llround rounds halves away from zero, so 319.5 shows as 320.
    const auto whole = [](float side) { return std::to_string(std::llround(side)); };
    return "Geçerli boyut: " + whole(width) + " \u00D7 " + whole(height) + " px";
}

bool currency_symbol_acceptable(std::string_view symbol) {
    return currency_symbol_length(symbol) <= CURRENCY_SYMBOL_MAX_CHARS;
}

void show_settings_window_body(AppState& app, Ui& ui) {
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    std::uint64_t tab = app.settings_tab;
    show_settings_tabs(tab);
    tk::space(4.0f);
    tk::separator_line(colors.border);
    tk::space(10.0f);
    {
        // The braces end the scroll area right after the tab body, before the tab is stored back.
        const tk::ScrollArea scroll("##ayarlar");
        show_settings(app, ui, colors, tab);
    }
    app.settings_tab = tab;
}

void show_settings_window(AppState& app, Ui& ui) {
    // The default size is 520×520, and the tab strip's size is passed as the head that sets the
    // window's least size.
    show_tool_window("Ayarlar", app.settings_open, ImVec2(520.0f, 520.0f), tab_strip_size(),
                     theme_colors(app.persisted.theme),
                     [&] { show_settings_window_body(app, ui); });
}

}  // namespace kx
