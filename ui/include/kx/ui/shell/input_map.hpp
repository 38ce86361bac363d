// The per-mode input map of the persisted state: finding or creating a mode's InputState.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "kx/data/records.hpp"

namespace kx {

struct AppState;

// The record under mode_id; a missing one is inserted as the default InputState (thirteen
// empty texts, no field errors). An existing record is returned unchanged.
InputState& insert_default_input(std::map<std::string, InputState>& inputs,
                                 std::string_view mode_id);

// The InputState of app.current_mode, created when missing, with the mode's choice defaults
// filled (fill_input_defaults).
InputState& get_current_input(AppState& app);

// True when current_mode is a mode of the table, the map holds its record and one of its Text
// or MultiLine fields holds a text that is not blank. Choice fields never count.
bool has_any_input(const AppState& app);

}  // namespace kx
