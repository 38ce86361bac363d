#include "kx/ui/shell/result_summary.hpp"

#include <imgui.h>

#include <chrono>

#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {

std::string build_result_summary(const AppState& app) {
    if (!app.result) return "Geçerli bir sonuç yok.";
    const CalcResult& result = *app.result;
    const DisplayFormat format = display_format_of(app.persisted);
    const ModeSpec* mode = find_mode(app.current_mode);
    std::string text(mode ? mode->title : "Bilinmeyen mod");
    text += ": " + format_amount(result.ana, format);
    if (!result.alt.empty()) text += "\nDiğer: " + format_amount(result.alt, format);
    text += '\n' + result.summary;
    for (const DetailLine& line : result.details) {
        text += '\n' + line.label + ": " + format_detail_value(line.label, line.value, format);
    }
    return text;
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
    app.copied_at = std::chrono::steady_clock::now();
}

}  // namespace kx
