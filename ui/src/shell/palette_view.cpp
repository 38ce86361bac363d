/*
 * Draws the command palette with Dear ImGui: a full-width query field, a divider, and a scrolling
 * list of matching entries shown as buttons, with the selected row highlighted. show_palette
 * returns the palette index of a clicked row, or nothing. The query field's ID is fixed, so code
 * outside the window can test or clear its focus.
 */
#include <imgui_internal.h>

#include <algorithm>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/palette.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/string_input.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

// The field's id is its label hashed under this seed rather than under the window's id stack,
// so the frame's shortcuts can name it before the window exists.
constexpr ImGuiID kPaletteQueryScope = 0x4B58504B;
constexpr const char* kPaletteQueryLabel = "##komut-ara";

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kTransparent{0, 0, 0, 0};

}  // namespace

// It is hashed from the same label and seed that show_palette pushes, so it equals the query
// field's real ID.
const ImGuiID PALETTE_QUERY_ID = ImHashStr(kPaletteQueryLabel, 0, kPaletteQueryScope);

void release_palette_focus() {
    // The null check lets this be called when no ImGui context exists.
    if (GImGui != nullptr && ImGui::GetActiveID() == PALETTE_QUERY_ID) ImGui::ClearActiveID();
}

std::optional<std::size_t> show_palette(AppState& app, Ui& ui, const ThemeColors& colors) {
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
    ImGui::PushOverrideID(kPaletteQueryScope);
    const bool edited = tk::input_string(kPaletteQueryLabel, app.palette_query,
                                         "Komut ara… (↑↓ gezin, Enter seç, Esc kapat)");
    ImGui::PopID();
    // Editing the query resets the selection and records the query as seen, so
    // sync_palette_selection does not reset it a second time.
    if (edited) {
        app.palette_selected = 0;
        app.palette_prev_query = app.palette_query;
    }
    tk::space(6);
    tk::separator_line(colors.border);
    tk::space(1);
    const std::vector<std::size_t> matches = match_palette(app);
    // The scroll area stays open until this function returns, so the list is drawn inside it.
    tk::ScrollArea area("##komut-listesi", 340.0f);
    return show_palette_list(ui, matches, colors, app);
}

std::optional<std::size_t> show_palette_list(Ui& ui, const std::vector<std::size_t>& matches,
                                             const ThemeColors& colors, const AppState& app) {
    if (matches.empty()) {
        tk::text(ui, "Eşleşen komut yok.", tk::text_style(13.5f, colors.muted));
        return std::nullopt;
    }
    const float row_width = std::max(ImGui::GetContentRegionAvail().x, 100.0f) - 8.0f;
    std::optional<std::size_t> clicked;
    for (std::size_t row = 0; row < matches.size(); ++row) {
        const PaletteEntry& entry = app.palette[matches[row]];
        // palette_selected counts rows of the match list, not palette entries.
        const bool selected = row == app.palette_selected;
        const std::string label = entry.title + "   · " + std::string(entry.category);
        // Each row pushes its position as an ID, so entries with equal labels still get distinct
        // button IDs.
        ImGui::PushID(static_cast<int>(row));
        const tk::StyledButton button{
            .label = label,
            .text = tk::text_style(13.5f, selected ? kWhite : colors.text2),
            .fill = selected ? colors.accent : kTransparent,
            .stroke = kTransparent,
            .rounding = 6.0f,
            .min_size = ImVec2(row_width, 24.0f),
        };
        // The palette index is returned, not the row number in the match list.
        if (tk::place_button(ui, button)) clicked = matches[row];
        ImGui::PopID();
    }
    return clicked;
}

}  // namespace kx
