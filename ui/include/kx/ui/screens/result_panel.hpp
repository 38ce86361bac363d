// The calculator's result column: the live result of the current mode with its main and second
// value, the breakdown, the summary line, the actions (copy, print preview, save to history),
// the badges and the display settings; without a result, why there is none.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/records.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The whole column, every frame, inside its own scroll area, from the live result (which its
// actions never change) and a copy of the display settings taken at its start.
void show_result_column(AppState& app, Ui& ui);

// How tall the column's top is, from its heading down to the bar under the main value, with the
// main value at the size it starts at in a column of that width: what a layout keeps in view.
float result_head_height(float column_width);

// Asks for every font the main and the second value may shrink through, so that no figure
// waits for a second atlas.
void prepare_result_fonts(platform::GuiContext& gui);

// The footer line "Para birimi: {}  ·  Hassasiyet: {} hane  ·  Tema: {}".
std::string result_settings_line(const PersistedState& persisted);

// A history entry of a result: id prefix ("h" from the result panel, "w" from the widget) and
// the creation time in nanoseconds since the epoch, the time in whole seconds, a copy of the mode
// and its inputs, and the result's main value, second value and summary. The detail lines are not
// kept.
HistEntry make_history_entry(std::string_view id_prefix, std::chrono::system_clock::time_point now,
                             std::string_view mode, const InputState& inputs,
                             const CalcResult& result);

// Puts the entry at the head of the history and drops what lies beyond the first 100.
void push_history_entry(std::vector<HistEntry>& history, HistEntry entry);

// "Geçmişe kaydet": the result of the current mode as its inputs stand now (update_live_result)
// into the history, the notice "Sonuç geçmişe eklendi", then the save (whose own notice replaces
// it when it fails). Without a result nothing happens.
void save_result_to_history(AppState& app, std::chrono::system_clock::time_point now);

}  // namespace kx
