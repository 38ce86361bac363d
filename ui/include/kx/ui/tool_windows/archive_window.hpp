// The period archive window: the archived VAT periods of all clients or of one, grouped by year
// with the totals of each year, saved as CSV or summarised for the print preview.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kx/data/records.hpp"
#include "kx/data/vat_periods.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// What the window shows in one frame, rebuilt from the archive and the filter each frame.
struct ArchiveView {
    std::vector<DonemKayit> periods;  // the filter's periods, in stored order
    DonemArsivi groups;               // the same by year, newest first
    std::string csv_text;
    std::string summary_text;
};

// Copies of the periods whose cari equals the filter byte for byte, of all when it is empty.
std::vector<DonemKayit> periods_for_cari(const std::vector<DonemKayit>& periods,
                                         std::string_view cari_filter);

// The CSV document of the periods in their given order: the header row, then one row a period
// with the stored texts; "Ödenecek" or "Devreden" in the last column.
std::string build_archive_csv(const std::vector<DonemKayit>& periods);

// The declaration summary of the year groups: "DÖNEM KDV BEYAN ÖZETİ" and one block of totals a
// year; "Arşivde dönem kaydı yok." without groups.
std::string build_archive_summary(const DonemArsivi& groups, const DisplayFormat& format);

ArchiveView build_archive_view(const PersistedState& persisted, std::string_view cari_filter);

// The window's body inside its frame: the filter and export toolbar, then the year groups.
void show_donem_arsivi_window_body(AppState& app, Ui& ui);

// The window "Dönem KDV Arşivi" with its body while archive_open is set; its close button
// clears the flag.
void show_donem_arsivi_window(AppState& app, Ui& ui);

}  // namespace kx
