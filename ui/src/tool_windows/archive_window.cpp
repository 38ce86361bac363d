#include "kx/ui/tool_windows/archive_window.hpp"

#include <imgui.h>

#include <algorithm>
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
    const tk::StyledButton csv = tk::add_secondary_button("CSV indir", frame.colors);
    const tk::StyledButton summary = tk::add_secondary_button("Beyan özeti", frame.colors);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float buttons_width =
        tk::button_size(ui, csv).x + spacing + tk::button_size(ui, summary).x;
    const float row_height = tk::button_size(ui, csv).y;

    tk::row_label(ui, "Cari filtresi:", tk::text_style(13.5f, frame.colors.text2), row_height);
    tk::same_row();
    // The combo keeps the toolkit's width while the row has room for it and gives way to the
    // buttons when it has not, so they are never pushed out of a narrow window.
    const float room = ImGui::GetContentRegionAvail().x - buttons_width - spacing;
    ImGui::SetNextItemWidth(std::max(std::min(ImGui::CalcItemWidth(), room), 80.0f));
    const std::string shown(filter_label(cari_choices, filter_copy));
    {
        const tk::FrameHeight tall(row_height);
        if (ImGui::BeginCombo("##cari-filtre", shown.c_str())) {
            show_cari_filter_options(filter_copy, app.archive_cari_filter, cari_choices);
            ImGui::EndCombo();
        }
    }
    tk::align_right(buttons_width);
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
    const tk::TextStyle id_style = tk::number_style(13.5f, colors.accent);
    tk::text(ui, period.id, id_style);
    tk::same_row();
    const float row_height = tk::text_height(ui, id_style);
    if (period.odenecek) {
        tk::row_label(ui, "Ödenecek", tk::text_style(12.0f, colors.amber), row_height);
    } else {
        tk::row_label(ui, "Devreden", tk::text_style(12.0f, colors.green), row_height);
    }
    tk::same_row();
    tk::text_right(ui, format_amount(period.net, frame.format),
                   tk::number_style(13.5f, colors.text));
}

void show_donem_group_body(Ui& ui, const ArchiveFrame& frame, const DonemGrubu& group) {
    const DonemToplami& totals = group.totals;
    const std::string parts[] = {
        "Hesaplanan " + format_amount(totals.hesaplanan, frame.format) + "  ·",
        "İndirilecek " + format_amount(totals.indirilecek, frame.format) + "  ·",
        "Ödenecek " + format_amount(totals.odenecek, frame.format) + "  ·",
        "Devreden " + format_amount(totals.devreden, frame.format),
    };
    // Large totals do not fit one line of a narrow window: the line breaks between the totals,
    // never inside an amount.
    const tk::TextStyle style = tk::text_style(13.5f, frame.colors.text2);
    tk::WrapRow row;
    for (const std::string& part : parts) {
        row.place(tk::text_width(ui, part, style));
        tk::text(ui, part, style);
    }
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
    show_tool_window("Dönem KDV Arşivi", app.archive_open, ImVec2(620.0f, 500.0f),
                     theme_colors(app.persisted.theme),
                     [&] { show_donem_arsivi_window_body(app, ui); });
}

}  // namespace kx
