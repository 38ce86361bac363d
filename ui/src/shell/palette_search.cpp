/*
 * Filters the command palette by the user's query. Both the query and the entries are folded, so
 * Turkish letters and capitals match their plain lowercase forms. An entry matches when its title
 * or its category contains the folded query. sync_palette_selection keeps palette_selected, which
 * is an index into the match list, inside that list from one call to the next.
 */
#include "kx/ui/shell/palette_search.hpp"

#include <algorithm>

#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {
namespace {

// The folded letter of a code point, or 0 when it stays as it is. The circumflex goes too:
// "Kâr" and "Hâsılat" are as often typed plain.
char fold_letter(char32_t c) noexcept {
    switch (c) {
        case U'Â':
        case U'â':
            return 'a';
        case U'Ç':
        case U'ç':
            return 'c';
        case U'Ğ':
        case U'ğ':
            return 'g';
        case U'İ':
        case U'ı':
        case U'Î':
        case U'î':
            return 'i';
        case U'Ö':
        case U'ö':
            return 'o';
        case U'Ş':
        case U'ş':
            return 's';
        case U'Ü':
        case U'ü':
        case U'Û':
        case U'û':
            return 'u';
        default:
            break;
    }
    // Plain ASCII capitals are lowered. Lowercase ASCII and every other code point return 0, so
    // the caller keeps them as they are.
    if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + 'a');
    return 0;
}

}  // namespace

std::string fold_for_search(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char letter = fold_letter(next_code_point(text, pos));
        if (letter != 0) {
            folded += letter;
        } else {
            // A code point that is not folded is copied as its original bytes, however many bytes
            // next_code_point consumed.
            folded.append(text.substr(start, pos - start));
        }
    }
    return folded;
}

std::vector<std::size_t> match_palette(const AppState& app) {
    // The query is folded before it is trimmed, and an empty or all-blank query matches every
    // entry.
    const std::string query(trim_white_space(fold_for_search(app.palette_query)));
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < app.palette.size(); ++i) {
        const PaletteEntry& entry = app.palette[i];
        if (query.empty() || fold_for_search(entry.title).find(query) != std::string::npos ||
            fold_for_search(entry.category).find(query) != std::string::npos) {
            matches.push_back(i);
        }
    }
    return matches;
}

std::vector<std::size_t> sync_palette_selection(AppState& app) {
    std::vector<std::size_t> matches = match_palette(app);
    // A changed query or an empty match list resets the selection to the top. Otherwise it is
    // clamped, so a selection of 7 with 3 matches becomes 2.
    if (matches.empty() || app.palette_query != app.palette_prev_query) {
        app.palette_selected = 0;
    } else {
        app.palette_selected = std::min<std::uint64_t>(app.palette_selected, matches.size() - 1);
    }
    app.palette_prev_query = app.palette_query;
    return matches;
}

}  // namespace kx
