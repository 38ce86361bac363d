// The command palette's content: the search field and the rows of the matching entries.
#pragma once

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "kx/ui/shell/palette_search.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The fixed toolkit id of the palette's search field, the same in every frame.
extern const ImGuiID PALETTE_QUERY_ID;

// Drops the keyboard focus when the palette's search field holds it, so typed keys reach the
// rest of the screen again.
void release_palette_focus();

// The palette window's content: the search field bound to palette_query (a change of its text
// resets the selection), a line, and the match list in a scroll area at most 340 points high.
// Gives the palette index of a row clicked in this frame.
std::optional<std::size_t> show_palette(AppState& app, Ui& ui, const ThemeColors& colors);

// The rows: "Eşleşen komut yok." without a match, else one button per match ("{title}   ·
// {category}"), the selected one white on the accent. Gives the clicked palette index.
std::optional<std::size_t> show_palette_list(Ui& ui, const std::vector<std::size_t>& matches,
                                             const ThemeColors& colors, const AppState& app);

}  // namespace kx
