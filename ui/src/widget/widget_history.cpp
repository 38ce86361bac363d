/*
 * Builds a history entry from a widget result at a given time, and keeps the history newest first
 * with at most HISTORY_CAP entries.
 */
#include "widget/widget_history.hpp"

#include <type_traits>
#include <utility>

namespace kx::widget {

HistEntry make_history_entry(std::string mode, InputState inputs, const CalcResult& result,
                             std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // A clock counting in nanoseconds in 64 bits cannot hold a time whose count overflows.
    static_assert(std::is_same_v<system_clock::duration, nanoseconds>);
    HistEntry entry;
    entry.id = "w" + std::to_string(now.time_since_epoch().count());
    // floor, not truncation, so a time 1.5 s before the epoch stores -2 rather than -1.
    entry.timestamp = floor<seconds>(now.time_since_epoch()).count();
    entry.mode = std::move(mode);
    entry.inputs = std::move(inputs);
    entry.ana = result.ana;
    entry.alt = result.alt;
    entry.detay = result.summary;
    return entry;
}

void insert_into_history(std::vector<HistEntry>& history, HistEntry entry) {
    history.insert(history.begin(), std::move(entry));
    // With 100 entries, the insert makes 101 and the last, oldest one is dropped.
    if (history.size() > HISTORY_CAP) history.resize(HISTORY_CAP);
}

}  // namespace kx::widget
