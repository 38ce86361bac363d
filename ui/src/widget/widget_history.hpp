// A widget result as a history entry, and the history's length cap.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "kx/core/calc_types.hpp"
#include "kx/data/records.hpp"

namespace kx::widget {

inline constexpr std::size_t HISTORY_CAP = 100;

// The entry saved at now: id "w" and the time in nanoseconds since the Unix epoch, the time in
// whole seconds, the mode, the inputs, both values and the summary (the detail lines are not
// kept).
HistEntry make_history_entry(std::string mode, InputState inputs, const CalcResult& result,
                             std::chrono::system_clock::time_point now);

// Puts the entry first and drops whatever lies beyond the first 100.
void insert_into_history(std::vector<HistEntry>& history, HistEntry entry);

}  // namespace kx::widget
