// The command palette's search: the Turkish folding, the matching entries and the selection.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct AppState;

// The search form of a text: Ç ç -> c, Ğ ğ -> g, İ ı I i -> i, Ö ö -> o, Ş ş -> s, Ü ü -> u,
// ASCII A-Z to lower case; every other character (â, →, other capitals) stays as it is.
std::string fold_for_search(std::string_view text);

// The palette indices whose folded title or category contains the folded, trimmed query, in
// palette order; all of them for an empty or blank query.
std::vector<std::size_t> match_palette(const AppState& app);

// Brings palette_selected and palette_prev_query up to date: the selection goes back to 0 when
// the query changed since the previous frame or nothing matches, else it is clamped to the
// match list. Gives the match list.
std::vector<std::size_t> sync_palette_selection(AppState& app);

}  // namespace kx
