// The module list: every mode of MODE_TABLE under its group, as full-width buttons; a click
// makes that mode current. Scrolls in steps of 184 points with its arrow buttons or the arrow
// keys while no field has the keyboard focus.
#pragma once

#include <string>
#include <string_view>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The whole column into the module-list frame; central_height is the central area's height H.
void show_mode_sidebar(AppState& app, Ui& ui, float central_height);

// Makes mode_id the current mode: its InputState is created when missing and its choice
// defaults filled. Nothing is saved. Used by the module list and the narrow mode combo.
void pick_mode(AppState& app, std::string_view mode_id);

// A group name as its header shows it: upper-cased without regard to any language, so a dotted
// small i becomes a dotless capital I ("Diğer" reads "DIĞER").
std::string group_heading(std::string_view group);

}  // namespace kx
