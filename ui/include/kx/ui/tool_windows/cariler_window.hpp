// The client cards window: add a card, make a card the active client, delete a card. Every
// change is saved at once.
#pragma once

#include <string_view>

#include "kx/platform/date_time.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// Adds a card named new_cari_name without white space at its ends, with the id "c" and now as
// Unix time in nanoseconds, at the end of the list; makes it active, empties the name field and
// saves. A blank name changes nothing; with CARI_CAP cards already there the notice says so and
// nothing changes.
void add_cari(AppState& app, const platform::LocalTime& now);
void add_cari(AppState& app);

// Makes the card with this id the active client and saves (also when it already was).
void select_cari(AppState& app, std::string_view id);

// Removes every card with this id, clears the active client when it was this id, and saves.
// Archived periods keep the id they carry.
void delete_cari(AppState& app, std::string_view id);

// Draws "Cari Kartlar" while cariler_open (430 x 420, movable).
void show_cariler_window(AppState& app, Ui& ui);

}  // namespace kx
