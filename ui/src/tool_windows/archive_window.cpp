#include "kx/ui/tool_windows/archive_window.hpp"

#include <imgui.h>

#include <utility>

#include "kx/ui/actions/save_csv_file.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"

namespace kx {

namespace {

struct ArchiveFrame {
    const ThemeColors& colors;
    const DisplayFormat format;
    const ArchiveView view;
};

// The name of the filtered card; the raw id when the card is gone.
std::string_view filter_label(const std::vector<Cari>& cariler, const std::string& filter) {
    if (filter.empty()) return "Tümü";
    for (const Cari& cari : cariler) {
        if (cari.id == filter) return cari.name;
    }
    return filter;
}

void show_cari_filter_options(const std::string& filter_copy, std::string& app_filter,
                              const std::vector<Cari>& cari_choices) {
    if (ImGui::Selectable("Tümü", filter_copy.empty())) app_filter.clear();
    for (std::size_t i = 0; i < cari_choices.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const Cari& cari = cari_choices[i];
        if (ImGui::Selectable(cari.name.c_str(), filter_copy == cari.id)) app_filter = cari.id;
        ImGui::PopID();
    }
}

void show_donem_arsivi_toolbar(AppState& app, Ui& ui, const ArchiveFrame& frame) {
    const std::string filter_copy = app.archive_cari_filter;
    const std::vector<Cari> cari_choices = app.persisted.cariler;
    tk::text(ui, "Cari filtresi:", tk::text_style(13.5f, frame.colors.text2));
    tk::same_row();
    const std::string shown(filter_label(cari_choices, filter_copy));
    if (ImGui::BeginCombo("##cari-filtre", shown.c_str())) {
        show_cari_filter_options(filter_copy, app.archive_cari_filter, cari_choices);
        ImGui::EndCombo();
    }

    const tk::StyledButton csv = tk::add_secondary_button("CSV indir", frame.colors);
    const tk::StyledButton summary = tk::add_secondary_button("Beyan özeti", frame.colors);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    tk::same_row();
    tk::align_right(tk::button_size(ui, csv).x + spacing + tk::button_size(ui, summary).x);
    const bool csv_clicked = tk::place_button(ui, csv);
    tk::same_row();
    const bool summary_clicked = tk::place_button(ui, summary);

    if (csv_clicked) {
        save_csv_file(app, frame.view.csv_text, "donemler.csv", "Dönem CSV indirildi");
    }
    if (summary_clicked) {
        app.preview_title = "Beyan Özeti";
        app.preview_text = frame.view.summary_text;
        app.preview_open = true;
    }
}

void show_donem_row(Ui& ui, const ArchiveFrame& frame, const DonemKayit& period) {
    const ThemeColors& colors = frame.colors;
    tk::text(ui, period.id, tk::number_style(13.5f, colors.accent));
    tk::same_row();
    if (period.odenecek) {
        tk::text(ui, "Ödenecek", tk::text_style(12.0f, colors.amber));
    } else {
        tk::text(ui, "Devreden", tk::text_style(12.0f, colors.green));
    }
    tk::same_row();
    tk::text_right(ui, format_amount(period.net, frame.format),
                   tk::number_style(13.5f, colors.text));
}

void show_donem_group_body(Ui& ui, const ArchiveFrame& frame, const DonemGrubu& group) {
    const DonemToplami& totals = group.totals;
    const std::string line = "Hesaplanan " + format_amount(totals.hesaplanan, frame.format) +
                             "  ·  İndirilecek " + format_amount(totals.indirilecek, frame.format) +
                             "  ·  Ödenecek " + format_amount(totals.odenecek, frame.format) +
                             "  ·  Devreden " + format_amount(totals.devreden, frame.format);
    tk::text(ui, line, tk::text_style(13.5f, frame.colors.text2));
    tk::separator_line(frame.colors.border);
    for (std::size_t i = 0; i < group.periods.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        show_donem_row(ui, frame, group.periods[i]);
        ImGui::PopID();
    }
}

void show_donem_arsivi(Ui& ui, const ArchiveFrame& frame) {
    if (frame.view.groups.empty()) {
        tk::space(10.0f);
        ImGui::TextUnformatted("Arşivde dönem yok. 'Dönem KDV' modundan kayıt ekleyin.");
        return;
    }
    for (const DonemGrubu& group : frame.view.groups) {
        const std::string header = std::to_string(group.year) + "  ·  " +
                                   std::to_string(group.totals.count) + " dönem  ·  Net " +
                                   format_amount(group.totals.net, frame.format);
        bool open = false;
        {
            const tk::StyleScope style(ui, tk::strong_style(15.5f, frame.colors.text));
            open = ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        }
        if (open) show_donem_group_body(ui, frame, group);
        tk::space(5.0f);
    }
}

}  // namespace

void show_donem_arsivi_window_body(AppState& app, Ui& ui) {
    const ArchiveFrame frame{theme_colors(app.persisted.theme), display_format_of(app.persisted),
                             build_archive_view(app.persisted, app.archive_cari_filter)};
    show_donem_arsivi_toolbar(app, ui, frame);
    tk::space(6.0f);
    tk::separator_line(frame.colors.border);
    const tk::ScrollArea scroll("##donem-arsivi");
    show_donem_arsivi(ui, frame);
}

void show_donem_arsivi_window(AppState& app, Ui& ui) {
    if (!app.archive_open) return;
    ImGui::SetNextWindowSize(ImVec2(620.0f, 500.0f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (begin_tool_window("Dönem KDV Arşivi", &open, 0,
                          tool_window_frame(theme_colors(app.persisted.theme)))) {
        show_donem_arsivi_window_body(app, ui);
    }
    end_tool_window();
    app.archive_open = open;
}

}  // namespace kx
