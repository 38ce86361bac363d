/*
 * Builds the plain-text summary of the current calculation result, which both the print preview
 * and the clipboard copy use. result_text lays out the title with the main value, then the
 * optional other value, the summary line and each detail line, each formatted in units worked out
 * from the inputs. Both actions refresh the live result first. Copying stops when that refresh
 * returns false. The preview opens anyway and then shows the no-result text.
 */
#include "kx/ui/shell/result_summary.hpp"

#include <imgui.h>

#include <chrono>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {

std::string result_text(std::string_view title, const CalcResult& result, const ResultUnits& units,
                        const DisplayFormat& format, EmptySummary empty_summary) {
    std::string text(title);
    text += ": " + format_in_unit(result.ana, units.ana, format);
    if (!result.alt.empty()) text += "\nDiğer: " + format_in_unit(result.alt, units.alt, format);
    // With EmptySummary::Kept, an empty summary still adds a newline, so a blank line separates
    // the values from the detail lines.
    if (!result.summary.empty() || empty_summary == EmptySummary::Kept) {
        text += '\n' + result.summary;
    }
    for (const DetailLine& line : result.details) {
        text += '\n' + line.label + ": " + format_detail_in_unit(line, units, format);
    }
    return text;
}

ResultUnits live_result_units(const AppState& app) {
    // Units come from the inputs kept with the result when there are any. Otherwise they come from
    // the current mode's persisted inputs, or from a default InputState when none are stored.
    if (app.result_input) return result_units(app.result_mode, *app.result_input);
    const auto stored = app.persisted.inputs.find(app.current_mode);
    return result_units(app.current_mode,
                        stored != app.persisted.inputs.end() ? stored->second : InputState{});
}

std::string build_result_summary(const AppState& app) {
    if (!app.result) return "Geçerli bir sonuç yok.";
    const ModeSpec* mode = find_mode(app.current_mode);
    return result_text(mode ? mode->title : "Bilinmeyen mod", *app.result, live_result_units(app),
                       display_format_of(app.persisted), EmptySummary::Kept);
}

void open_print_preview(AppState& app) {
    update_live_result(app);
    app.preview_title = "Yazdırma Önizlemesi";
    app.preview_text = build_result_summary(app);
    app.preview_open = true;
}

void copy_result_summary(AppState& app) {
    if (!update_live_result(app)) return;
    // The toolkit hands the text to the system clipboard.
    ImGui::SetClipboardText(build_result_summary(app).c_str());
    // copied_at is set only after the clipboard has been written, because a failed refresh
    // returned earlier.
    app.copied_at = std::chrono::steady_clock::now();
}

}  // namespace kx
