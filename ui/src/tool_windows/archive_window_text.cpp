/*
 * Turns the persisted period records into the archive window's view. It filters the records by
 * cari, groups them by year, and renders them as CSV text and as a plain-text yearly summary.
 * build_archive_view runs these steps in order, and both the grouping and the CSV read the same
 * filtered list, so every part of the view covers the same periods.
 */
#include <utility>

#include "kx/data/csv_writer.hpp"
#include "kx/ui/tool_windows/archive_window.hpp"

namespace kx {

std::vector<DonemKayit> periods_for_cari(const std::vector<DonemKayit>& periods,
                                         std::string_view cari_filter) {
    std::vector<DonemKayit> kept;
    for (const DonemKayit& period : periods) {
        // An empty filter keeps every period. Otherwise only exact matches are kept, so with the
        // filter "c1" a period whose cari is "c10" is dropped.
        if (cari_filter.empty() || period.cari == cari_filter) kept.push_back(period);
    }
    return kept;
}

std::string build_archive_csv(const std::vector<DonemKayit>& periods) {
    std::vector<std::vector<std::string>> rows;
    // One header row plus one row per period.
    rows.reserve(periods.size() + 1);
    rows.push_back({"Dönem", "Yıl", "Cari", "Satış", "Alış", "Hesaplanan", "İndirilecek", "Net",
                    "Durum"});
    for (const DonemKayit& period : periods) {
        // The last column is a label chosen by the odenecek flag: true writes "Ödenecek" and false
        // writes "Devreden".
        rows.push_back({period.id, std::to_string(period.year), period.cari, period.satis,
                        period.alis, period.hesaplanan, period.indirilecek, period.net,
                        period.odenecek ? "Ödenecek" : "Devreden"});
    }
    return write_csv(rows);
}

std::string build_archive_summary(const DonemArsivi& groups, const DisplayFormat& format) {
    // With no groups the summary is only this one line, without the heading.
    if (groups.empty()) return "Arşivde dönem kaydı yok.";
    std::string text = "DÖNEM KDV BEYAN ÖZETİ\n";
    for (const DonemGrubu& group : groups) {
        const DonemToplami& totals = group.totals;
        text += "\n" + std::to_string(group.year) + " — " + std::to_string(totals.count) +
                " dönem\nHesaplanan KDV: " + format_amount(totals.hesaplanan, format) +
                "\nİndirilecek KDV: " + format_amount(totals.indirilecek, format) +
                "\nÖdenecek net: " + format_amount(totals.odenecek, format) +
                "\nDevreden net: " + format_amount(totals.devreden, format) +
                "\nGenel net: " + format_amount(totals.net, format) + "\n";
    }
    return text;
}

ArchiveView build_archive_view(const PersistedState& persisted, std::string_view cari_filter) {
    ArchiveView view;
    view.periods = periods_for_cari(persisted.donemler, cari_filter);
    view.groups = group_donemler_by_year(view.periods);
    view.csv_text = build_archive_csv(view.periods);
    view.summary_text = build_archive_summary(view.groups, display_format_of(persisted));
    return view;
}

}  // namespace kx
