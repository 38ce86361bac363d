// The tax calendar window: the coming filing and payment days, those due within a week marked.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "kx/data/tax_calendar.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// At most this many entries are listed, the earliest.
inline constexpr std::size_t TAKVIM_ROW_LIMIT = 80;

struct TakvimRow {
    TakvimKayit entry;
    std::string mark;  // "{} gün kaldı" when due in 0 to 7 days, else empty
};

// The rows shown on the given local date: upcoming_takvim(today), cut to TAKVIM_ROW_LIMIT.
std::vector<TakvimRow> takvim_rows(std::chrono::year_month_day today);

// Draws "Vergi Takvimi" while takvim_open (540 x 460, movable), for today's local date, rebuilt
// every frame so the list moves on at local midnight by itself.
void show_takvim_window(AppState& app, Ui& ui);

}  // namespace kx
