/*
 * Builds the command palette's entries and carries out a chosen command on the app state.
 * build_palette_entries lists every mode switch first and then the fixed theme, zoom, widget, data
 * and panel commands. run_command dispatches on the entry's kind and uses its text as the mode id
 * or the theme name. Commands that change persisted settings call save_state at once, while panel
 * openers only set a flag on the app. Zoom steps are done in Dec128 so that repeated steps land on
 * exact two-place values.
 */
#include "kx/ui/shell/commands.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "kx/data/limits.hpp"
#include "kx/dec128.hpp"
#include "kx/ui/actions/backup_actions.hpp"
#include "kx/ui/actions/history_actions.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/result_summary.hpp"

namespace kx {
namespace {

// Category names are shown beside each palette title and are searched along with it.
constexpr std::string_view kModes = "Modlar";
constexpr std::string_view kLook = "Görünüm";
constexpr std::string_view kData = "Veri";
constexpr std::string_view kPanels = "Paneller";

// The palette's own short labels, not the mode table's titles.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kModeEntries = {{
    {"KDV", "kdv"},
    {"Stopaj", "stopaj"},
    {"Tevkifat", "tevkifat"},
    {"Fiyat etiketi", "fiyat"},
    {"KDV karşılaştırma", "kdvCompare"},
    {"İndirim", "discount"},
    {"Marj", "margin"},
    {"Kâr oranı", "markup"},
    {"Yüzde", "percent"},
    {"Bileşik faiz", "compound"},
    {"Gecikme faizi", "gecikme"},
    {"Amortisman", "amortisman"},
    {"Döviz", "doviz"},
    {"Toplu", "batch"},
    {"Dönem KDV", "donem"},
    {"Damga vergisi", "damga"},
    {"Emlak vergisi", "emlak"},
    {"Kredi taksiti", "kredi"},
    {"Basit faiz", "basitFaiz"},
    {"Net → brüt", "netBrut"},
}};

// One non-mode palette row: its shown title, its category, its command kind, and the text
// run_command reads, which is a theme name or empty.
struct FixedEntry {
    std::string_view title;
    std::string_view category;
    CommandKind kind;
    std::string_view text;
};

// The rows appear in this order after the mode rows, so Data and Panels entries are mixed as
// listed here rather than grouped by category.
constexpr std::array<FixedEntry, 19> kOtherEntries = {{
    {"Koyu temaya geç", kLook, CommandKind::SetTheme, "dark"},
    {"Açık temaya geç", kLook, CommandKind::SetTheme, "light"},
    {"Sistem temasına geç", kLook, CommandKind::SetTheme, "system"},
    {"Yazıyı büyüt (A+)", kLook, CommandKind::ZoomIn, ""},
    {"Yazıyı küçült (A\u2212)", kLook, CommandKind::ZoomOut, ""},
    {"Mini widget'ı aç/kapat", kLook, CommandKind::ToggleWidget, ""},
    {"Widget'ı sadeleştir / genişlet", kLook, CommandKind::ToggleWidgetCompact, ""},
    {"Widget'ı üste sabitle / alta al", kLook, CommandKind::ToggleWidgetOnTop, ""},
    {"Yedek al", kData, CommandKind::CreateBackup, ""},
    {"Yedek yükle", kData, CommandKind::RestoreBackup, ""},
    {"Geçmişi CSV dışa aktar", kData, CommandKind::ExportHistoryCsv, ""},
    {"e-Fatura CSV içe aktar", kData, CommandKind::ImportEfaturaCsv, ""},
    {"Vergi takvimini aç", kPanels, CommandKind::OpenTakvim, ""},
    {"Geçmişi aç", kPanels, CommandKind::OpenHistory, ""},
    {"Geçmişi temizle", kData, CommandKind::ClearHistory, ""},
    {"Dönem arşivini aç", kPanels, CommandKind::OpenDonemArsivi, ""},
    {"Cari kartları aç", kPanels, CommandKind::OpenCariler, ""},
    {"Ayarları aç", kPanels, CommandKind::OpenSettings, ""},
    {"Yazdır / Özet önizleme", kData, CommandKind::PrintPreview, ""},
}};

// The zoom as the decimal it is written as (its shortest round-trip text), so that 0.955 is
// 0.955 and not the binary value just below it.
std::optional<Dec128> zoom_as_decimal(double zoom) {
    std::array<char, 64> buffer{};
    // to_chars with no format gives the shortest text that reads back to the same double.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), zoom);
    if (error != std::errc{}) return std::nullopt;
    auto value = Dec128::parse_scientific(std::string_view(buffer.data(), end));
    if (!value) return std::nullopt;
    return *value;
}

// The conversion goes back through text. If from_chars fails, result stays at 1.0, the same
// fallback step_zoom uses for a stored zoom that is not a number.
double decimal_to_double(const Dec128& value) {
    const std::string text = value.to_string();
    double result = 1.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// Flips one persisted widget flag and saves at once, so the change is stored right away.
void toggle_and_save(AppState& app, bool& flag) {
    flag = !flag;
    save_state(app);
}

}  // namespace

std::vector<PaletteEntry> build_palette_entries() {
    std::vector<PaletteEntry> entries;
    entries.reserve(PALETTE_ENTRY_COUNT);
    for (const auto& [label, id] : kModeEntries) {
        // Mode rows come first; each is titled with its short label plus " moduna geç" and filed
        // under the modes category.
        entries.push_back(
            {{CommandKind::SetMode, std::string(id)}, std::string(label) + " moduna geç", kModes});
    }
    for (const FixedEntry& entry : kOtherEntries) {
        entries.push_back(
            {{entry.kind, std::string(entry.text)}, std::string(entry.title), entry.category});
    }
    return entries;
}

double step_zoom(double font_scale, int direction) {
    // The bounds and the step are read as decimals too, so the sum and the clamp never meet binary
    // error.
    const Dec128 lowest = *zoom_as_decimal(FONT_SCALE_MIN);
    const Dec128 highest = *zoom_as_decimal(FONT_SCALE_MAX);
    const Dec128 step = *zoom_as_decimal(direction > 0 ? FONT_SCALE_STEP : -FONT_SCALE_STEP);
    // A stored zoom that is not a number starts again from 1.
    const Dec128 current = std::isfinite(font_scale)
                               ? zoom_as_decimal(font_scale).value_or(Dec128::from_int(1))
                               : Dec128::from_int(1);
    // If the decimal sum fails, the zoom stays at its current value instead of jumping.
    const Dec128 moved = dec_add(current, step).value_or(current);
    // The moved value is clamped to the bounds, then rounded to two places. For example, a current
    // 1.1 and a step of 0.1 give exactly 1.2 here, where adding the two doubles would give
    // 1.2000000000000002.
    return decimal_to_double(round_places(std::clamp(moved, lowest, highest), 2));
}

void run_command(AppState& app, const Command& command) {
    switch (command.kind) {
        case CommandKind::SetMode:
            // Switching mode also creates the new mode's input entry if needed and fills its empty
            // choice slots.
            app.current_mode = command.text;
            fill_input_defaults(get_current_input(app), app.current_mode);
            return;
        case CommandKind::SetTheme:
            app.persisted.theme = command.text;
            save_state(app);
            return;
        case CommandKind::ZoomIn:
        case CommandKind::ZoomOut:
            app.persisted.font_scale =
                step_zoom(app.persisted.font_scale, command.kind == CommandKind::ZoomIn ? 1 : -1);
            save_state(app);
            return;
        case CommandKind::CreateBackup:
            create_backup(app);
            return;
        case CommandKind::RestoreBackup:
            restore_backup(app);
            return;
        case CommandKind::ExportHistoryCsv:
            export_history_csv(app);
            return;
        case CommandKind::ImportEfaturaCsv:
            import_efatura_csv(app);
            return;
        case CommandKind::OpenTakvim:
            // Panel openers only raise a flag for the panels to read; nothing is saved.
            app.takvim_open = true;
            return;
        case CommandKind::OpenHistory:
            app.history_open = true;
            return;
        case CommandKind::ClearHistory:
            clear_history(app);
            return;
        case CommandKind::OpenSettings:
            app.settings_open = true;
            return;
        case CommandKind::OpenCariler:
            app.cariler_open = true;
            return;
        case CommandKind::OpenDonemArsivi:
            app.archive_open = true;
            return;
        case CommandKind::ToggleWidget:
            toggle_and_save(app, app.persisted.widget.aktif);
            return;
        case CommandKind::ToggleWidgetCompact:
            toggle_and_save(app, app.persisted.widget.kompakt);
            return;
        case CommandKind::ToggleWidgetOnTop:
            toggle_and_save(app, app.persisted.widget.ustte);
            return;
        case CommandKind::PrintPreview:
            open_print_preview(app);
            return;
    }
}

}  // namespace kx
