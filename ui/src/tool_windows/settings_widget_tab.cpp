/*
 * Draws the widget tab of the settings window: three switches, a mode combo, width and height
 * sliders, and a reset-position button. All of these edit app.persisted.widget directly. Each
 * helper returns whether it changed something, and show_widget_tab ORs the results to save once at
 * the end of the frame. The position reset saves on its own through reset_widget_position.
 */
#include <imgui.h>

#include <algorithm>
#include <string>

#include "kx/data/limits.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/tool_windows/settings_window.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/combo_box.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "settings_parts.hpp"

namespace kx::settings {

namespace {

bool show_widget_switches(WidgetSettings& widget) {
    bool changed = ImGui::Checkbox("Etkin", &widget.aktif);
    // The non-short-circuit |= is used so every checkbox is still drawn after an earlier one
    // reports a change.
    changed |= ImGui::Checkbox("Kompakt görünüm", &widget.kompakt);
    changed |= ImGui::Checkbox("Her zaman üstte tut", &widget.ustte);
    return changed;
}

// mode_copy holds the mode from the start of the frame. A write to mod during the loop therefore
// can't make two entries look selected in the same frame.
bool show_widget_mode_choices(const std::string& mode_copy, std::string& mod) {
    bool changed = false;
    for (std::size_t i = 0; i < MODE_TABLE.size(); ++i) {
        const ModeSpec& mode = MODE_TABLE[i];
        // The index as ID keeps entries distinct even when two modes share a title.
        ImGui::PushID(static_cast<int>(i));
        const std::string title(mode.title);
        if (ImGui::Selectable(title.c_str(), mode_copy == mode.id)) {
            mod = std::string(mode.id);
            changed = true;
        }
        ImGui::PopID();
    }
    return changed;
}

bool show_widget_mode_combo(Ui& ui, WidgetSettings& widget, const ThemeColors& colors) {
    tk::text(ui, "Hesaplama modu", tk::strong_style(13.5f, colors.text2));
    // The copy is taken before the combo can write widget.mod.
    const std::string mode_copy = widget.mod;
    const ModeSpec* shown = find_mode(mode_copy);
    // A stored id with no matching mode still gets a preview, and the combo still lets the user
    // pick a valid one.
    const std::string preview(shown ? shown->title : "Bilinmeyen mod");
    // The combo takes the available width but is never narrower than 160.
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x, 160.0f));
    bool changed = false;
    if (tk::begin_combo("##ayarlar-widget-mod", preview.c_str())) {
        changed = show_widget_mode_choices(mode_copy, widget.mod);
        ImGui::EndCombo();
    }
    return changed;
}

// The sliders work on the stored single-precision sizes through doubles.
bool size_slider(const char* label, float& side, double low, double high) {
    double value = side;
    // AlwaysClamp keeps typed or dragged values inside low..high. "%.0f" only shows whole pixels;
    // the value itself may keep a fraction.
    if (!ImGui::SliderScalar(label, ImGuiDataType_Double, &value, &low, &high, "%.0f",
                             ImGuiSliderFlags_AlwaysClamp)) {
        // An untouched slider leaves the stored float as it was instead of writing back the double
        // round trip.
        return false;
    }
    side = static_cast<float>(value);
    return true;
}

}  // namespace

// Clears the stored position and saves immediately, independent of the tab's end-of-frame save.
void reset_widget_position(AppState& app) {
    app.persisted.widget.konum.reset();
    app.widget_position_restored = false;
    // An open widget would store where it is in its next frame and undo the reset.
    app.widget_reopen_due = app.persisted.widget.aktif;
    set_notice(app, "Widget konumu sıfırlandı");
    save_state(app);
}

void show_widget_tab(AppState& app, Ui& ui, const ThemeColors& colors) {
    WidgetSettings& widget = app.persisted.widget;
    heading(ui, "Mini hesaplayıcı", colors);
    note(ui, "Ayrı pencerede çalışır · Ctrl+Shift+W ile açılıp kapanır.", colors);
    tk::space(8.0f);
    bool changed = show_widget_switches(widget);
    divider(12.0f, colors);

    changed |= show_widget_mode_combo(ui, widget, colors);
    divider(12.0f, colors);

    changed |= size_slider("Genişlik", widget.genislik, WIDGET_WIDTH_MIN, WIDGET_WIDTH_MAX);
    changed |= size_slider("Yükseklik", widget.yukseklik, WIDGET_HEIGHT_MIN, WIDGET_HEIGHT_MAX);
    tk::text(ui, widget_size_label(widget.genislik, widget.yukseklik),
             tk::number_style(12.0f, colors.muted));
    divider(12.0f, colors);

    // The reset saves by itself, so it does not feed changed.
    if (tk::place_button(ui, tk::add_secondary_button("Konumu sıfırla", colors))) {
        reset_widget_position(app);
    }
    note(ui, "Pencere bir sonraki açılışta varsayılan konuma yerleşir.", colors);
    // One save for everything the tab changed in this frame, however many controls moved.
    if (changed) save_state(app);
}

}  // namespace kx::settings
