#include "kx/ui/tool_windows/cariler_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kx/data/limits.hpp"
#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/string_input.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {

namespace {

constexpr float kNameFieldWidth = 180.0f;

// The toolbar is one row: the name field and the button that adds the card.
ImVec2 toolbar_size(Ui& ui, const tk::StyledButton& add) {
    const ImVec2 button = tk::button_size(ui, add);
    return {tk::row_width({kNameFieldWidth, button.x}), button.y};
}

void show_cariler_toolbar(AppState& app, Ui& ui, const tk::StyledButton& add) {
    ImGui::SetNextItemWidth(kNameFieldWidth);
    {
        const tk::FrameHeight tall(tk::button_size(ui, add).y);
        tk::input_string("##cari_adi", app.new_cari_name, "Cari adı");
    }
    tk::same_row();
    if (tk::place_button(ui, add)) add_cari(app);
}

struct RowClicks {
    bool select = false;
    bool remove = false;
};

RowClicks show_cari_row(Ui& ui, const std::string& name, bool selected, const ThemeColors& colors) {
    RowClicks clicks;
    const tk::StyledButton remove = tk::add_secondary_button("Sil", colors);
    const ImVec2 remove_size = tk::button_size(ui, remove);
    const float label_width = std::max(
        ImGui::GetContentRegionAvail().x - remove_size.x - ImGui::GetStyle().ItemSpacing.x, 1.0f);
    // The name is outside text: the row's id is its index, and the name is only painted.
    clicks.select = tk::text_selectable(ui, name, tk::default_text_style(), selected,
                                        ImVec2(label_width, remove_size.y));
    tk::align_right(remove_size.x);
    clicks.remove = tk::place_button(ui, remove);
    return clicks;
}

void show_cariler(AppState& app, Ui& ui, const std::vector<std::string>& ids,
                  const std::string& active, const ThemeColors& colors) {
    if (ids.empty()) {
        ImGui::TextUnformatted("Henüz cari yok.");
        return;
    }
    const Rgba faint_border = scale_color(colors.border, 0.6f);
    // Rows are all of one height: only those in view are drawn, so hundreds of cards cost
    // what a screenful does.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(ids.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const std::string& id = ids[static_cast<std::size_t>(row)];
            const auto& cards = app.persisted.cariler;
            const auto card =
                std::find_if(cards.begin(), cards.end(), [&](const Cari& c) { return c.id == id; });
            if (card == cards.end()) continue;  // deleted earlier in this frame
            // Cards of one name, or even of one id, each get their own toolkit ids.
            ImGui::PushID(row);
            const RowClicks clicks = show_cari_row(ui, card->name, active == card->id, colors);
            tk::separator_line(faint_border);
            ImGui::PopID();
            if (clicks.select) select_cari(app, id);
            if (clicks.remove) delete_cari(app, id);
        }
    }
}

}  // namespace

void add_cari(AppState& app, const platform::LocalTime& now) {
    const std::string name(trim_white_space(app.new_cari_name));
    if (name.empty()) return;
    // The data file's reader keeps no more cards than this; the next start would drop the oldest.
    if (app.persisted.cariler.size() >= CARI_CAP) {
        set_notice(app, "En fazla " + std::to_string(CARI_CAP) + " cari kart tutulabilir");
        return;
    }
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.utc.time_since_epoch());
    std::string id = "c" + std::to_string(nanoseconds.count());
    app.persisted.cariler.push_back({id, name});
    app.persisted.active_cari = std::move(id);
    app.new_cari_name.clear();
    save_state(app);
}

void add_cari(AppState& app) {
    add_cari(app, platform::local_time_now());
}

void select_cari(AppState& app, std::string_view id) {
    app.persisted.active_cari = std::string(id);
    save_state(app);
}

void delete_cari(AppState& app, std::string_view id) {
    std::erase_if(app.persisted.cariler, [&](const Cari& card) { return card.id == id; });
    if (app.persisted.active_cari == id) app.persisted.active_cari.clear();
    save_state(app);
}

void show_cariler_window(AppState& app, Ui& ui) {
    if (!app.cariler_open) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    // The list is drawn from the cards as the frame found them.
    std::vector<std::string> ids;
    ids.reserve(app.persisted.cariler.size());
    for (const Cari& card : app.persisted.cariler) ids.push_back(card.id);
    const std::string active = app.persisted.active_cari;

    const tk::StyledButton add = tk::add_primary_button("Ekle", colors.accent);
    show_tool_window("Cari Kartlar", app.cariler_open, ImVec2(430.0f, 420.0f),
                     toolbar_size(ui, add), colors, [&] {
                         show_cariler_toolbar(app, ui, add);
                         tk::space(6);
                         tk::separator_line(colors.border);
                         const tk::ScrollArea scroll("##cariler");
                         show_cariler(app, ui, ids, active, colors);
                     });
}

}  // namespace kx
