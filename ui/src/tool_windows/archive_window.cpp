#include "kx/ui/tool_windows/archive_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "kx/ui/actions/save_csv_file.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/combo_box.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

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

// The names are outside text: each option's id is its index, and the name is only painted.
void show_cari_filter_options(Ui& ui, const std::string& filter_copy, std::string& app_filter,
                              const std::vector<Cari>& cari_choices) {
    if (ImGui::Selectable("Tümü", filter_copy.empty())) app_filter.clear();
    const tk::TextStyle style = tk::default_text_style();
    for (std::size_t i = 0; i < cari_choices.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const Cari& cari = cari_choices[i];
        // The popup sizes itself to whole points of its content.
        const ImVec2 size(std::ceil(tk::text_width(ui, cari.name, style)), 0.0f);
        if (tk::text_selectable(ui, cari.name, style, filter_copy == cari.id, size, true)) {
            app_filter = cari.id;
        }
        ImGui::PopID();
    }
}

// The combo box's closed label is a card's name, outside text: painted, cut with "…" to the box.
void show_cari_filter_combo(AppState& app, Ui& ui, const std::vector<Cari>& cari_choices,
                            const std::string& filter_copy, float row_height) {
    {
        const tk::FrameHeight tall(row_height);
        if (tk::begin_combo("##cari-filtre", "")) {
            show_cari_filter_options(ui, filter_copy, app.archive_cari_filter, cari_choices);
            ImGui::EndCombo();
        }
    }
    // The closed text is in the theme's text colour, as begin_combo draws its own.
    tk::TextStyle closed = tk::default_text_style();
    closed.color = installed_theme_colors().text;
    tk::text_on_item(ui, filter_label(cari_choices, filter_copy), closed, tk::Align::Left,
                     ImGui::GetItemRectSize().y);
}

// The toolbar's items, measured: the filter's label before its combo box, and the two buttons.
struct ArchiveToolbar {
    tk::StyledButton csv;
    tk::StyledButton summary;
    std::string_view label;
    tk::TextStyle label_style;
    float label_width;
    ImVec2 button_size;  // of "CSV indir"; the other is as high
    float summary_width;
};

ArchiveToolbar archive_toolbar(Ui& ui, const ThemeColors& colors) {
    const tk::StyledButton csv = tk::add_secondary_button("CSV indir", colors);
    const tk::StyledButton summary = tk::add_secondary_button("Beyan özeti", colors);
    const std::string_view label = "Cari filtresi:";
    const tk::TextStyle label_style = tk::text_style(13.5f, colors.text2);
    return {csv,
            summary,
            label,
            label_style,
            tk::text_width(ui, label, label_style),
            tk::button_size(ui, csv),
            tk::button_size(ui, summary).x};
}

constexpr float NARROWEST_COMBO = 80.0f;

float buttons_width(const ArchiveToolbar& toolbar) {
    return tk::row_width({toolbar.button_size.x, toolbar.summary_width});
}

// The combo keeps the toolkit's width while the row has room for it and gives way to the
// buttons when it has not. A body too narrow for the narrowest combo beside them puts them on a
// row of their own, one each when even they do not fit side by side, so they are never pushed
// out of it; the combo goes below its label when they do not fit side by side either.
struct ToolbarLayout {
    bool buttons_beside = false;
    float combo_room = 0.0f;
    int rows = 1;
};

ToolbarLayout lay_out_toolbar(const ArchiveToolbar& toolbar, float body_width) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float buttons = buttons_width(toolbar);
    const float after_label = body_width - toolbar.label_width - spacing;
    ToolbarLayout layout;
    layout.buttons_beside = after_label - buttons - spacing >= NARROWEST_COMBO;
    if (layout.buttons_beside) {
        layout.combo_room = after_label - buttons - spacing;
        return layout;
    }
    layout.combo_room = after_label;
    const int filter_rows = after_label >= NARROWEST_COMBO ? 1 : 2;
    const int button_rows = buttons <= body_width ? 1 : 2;
    layout.rows = filter_rows + button_rows;
    return layout;
}

// The narrowest the toolbar may be: each of its items whole on a row of its own.
float toolbar_narrowest(const ArchiveToolbar& toolbar) {
    return std::ceil(std::max(
        {toolbar.label_width, NARROWEST_COMBO, toolbar.button_size.x, toolbar.summary_width}));
}

void show_donem_arsivi_toolbar(AppState& app, Ui& ui, const ArchiveFrame& frame,
                               const ArchiveToolbar& toolbar) {
    const std::string filter_copy = app.archive_cari_filter;
    const std::vector<Cari> cari_choices = app.persisted.cariler;
    const float row_height = toolbar.button_size.y;
    const ToolbarLayout layout = lay_out_toolbar(toolbar, ImGui::GetContentRegionAvail().x);
    const float combo_width =
        std::max(std::min(ImGui::CalcItemWidth(), layout.combo_room), NARROWEST_COMBO);

    tk::WrapRow filter_row;
    filter_row.place(toolbar.label_width);
    tk::row_label(ui, toolbar.label, toolbar.label_style, row_height);
    filter_row.place(combo_width);
    ImGui::SetNextItemWidth(combo_width);
    show_cari_filter_combo(app, ui, cari_choices, filter_copy, row_height);
    if (layout.buttons_beside) tk::align_right(buttons_width(toolbar));
    tk::WrapRow button_row;
    button_row.place(toolbar.button_size.x);
    const bool csv_clicked = tk::place_button(ui, toolbar.csv);
    button_row.place(toolbar.summary_width);
    const bool summary_clicked = tk::place_button(ui, toolbar.summary);

    if (csv_clicked) {
        save_csv_file(app, frame.view.csv_text, "donemler.csv", "Dönem CSV indirildi");
    }
    if (summary_clicked) {
        app.preview_title = "Beyan Özeti";
        app.preview_text = frame.view.summary_text;
        app.preview_open = true;
    }
}

tk::TextStyle period_amount_style(const ThemeColors& colors) {
    return tk::number_style(13.5f, colors.text);
}

tk::TextStyle totals_style(const ThemeColors& colors) {
    return tk::text_style(13.5f, colors.text2);
}

// A year's totals, each with its name, in the pieces its line breaks between: no-break spaces
// keep each name with its amount and the dot after it.
std::vector<std::string> totals_pieces(const DonemToplami& totals, const DisplayFormat& format) {
    const std::pair<std::string_view, const std::string&> named[] = {
        {"Hesaplanan", totals.hesaplanan},
        {"İndirilecek", totals.indirilecek},
        {"Ödenecek", totals.odenecek},
        {"Devreden", totals.devreden},
    };
    std::vector<std::string> pieces;
    for (const auto& [name, amount] : named) {
        if (!pieces.empty()) pieces.back() += "\u00A0\u00A0·";
        pieces.push_back(std::string(name) + "\u00A0" + format_amount(amount, format));
    }
    return pieces;
}

// The narrowest the list may be: its widest amount whole on a line of its own (a period's, or a
// total with its name), beside the list's scroll bar.
float list_narrowest(Ui& ui, const ArchiveFrame& frame) {
    float widest = 0.0f;
    for (const DonemGrubu& group : frame.view.groups) {
        for (const std::string& piece : totals_pieces(group.totals, frame.format)) {
            widest = std::max(widest, tk::text_width(ui, piece, totals_style(frame.colors)));
        }
        for (const DonemKayit& period : group.periods) {
            widest = std::max(widest, tk::text_width(ui, format_amount(period.net, frame.format),
                                                     period_amount_style(frame.colors)));
        }
    }
    return tk::scroll_area_width(std::ceil(widest));
}

// The toolbar above the list at the narrowest width that the list and the toolbar allow.
ImVec2 archive_head(Ui& ui, const ArchiveFrame& frame, const ArchiveToolbar& toolbar) {
    const float width = std::max(list_narrowest(ui, frame), toolbar_narrowest(toolbar));
    const int rows = lay_out_toolbar(toolbar, width).rows;
    return {width, static_cast<float>(rows) * toolbar.button_size.y +
                       static_cast<float>(rows - 1) * ImGui::GetStyle().ItemSpacing.y};
}

// The amount goes to the row's right end, or on a line of its own where it does not fit beside
// the labels: run off the window's edge, a figure cut short reads as another figure.
void show_donem_row(Ui& ui, const ArchiveFrame& frame, const DonemKayit& period) {
    const ThemeColors& colors = frame.colors;
    const tk::TextStyle id_style = tk::number_style(13.5f, colors.accent);
    const std::string_view status = period.odenecek ? "Ödenecek" : "Devreden";
    const tk::TextStyle status_style =
        tk::text_style(12.0f, period.odenecek ? colors.amber : colors.green);
    const std::string amount = format_amount(period.net, frame.format);
    const tk::TextStyle amount_style = period_amount_style(colors);
    tk::WrapRow row;
    row.place(tk::text_width(ui, period.id, id_style));
    tk::text(ui, period.id, id_style);
    row.place(tk::text_width(ui, status, status_style));
    tk::row_label(ui, status, status_style, tk::text_height(ui, id_style));
    row.place_at_right(tk::text_width(ui, amount, amount_style));
    tk::text(ui, amount, amount_style);
}

void show_donem_group_body(Ui& ui, const ArchiveFrame& frame, const DonemGrubu& group) {
    std::string totals_line;
    for (const std::string& piece : totals_pieces(group.totals, frame.format)) {
        if (!totals_line.empty()) totals_line += "  ";
        totals_line += piece;
    }
    tk::text_wrapped(ui, totals_line, totals_style(frame.colors));
    tk::separator_line(frame.colors.border);
    for (std::size_t i = 0; i < group.periods.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        show_donem_row(ui, frame, group.periods[i]);
        ImGui::PopID();
    }
}

// A year's collapsing section, known by its year; its header holds the user's currency symbol,
// outside text, so the header is painted over a section that has no label of its own.
bool show_year_header(Ui& ui, std::string_view header, std::int32_t year,
                      const ThemeColors& colors) {
    const tk::TextStyle style = tk::strong_style(15.5f, colors.text);
    const tk::StyleScope scope(ui, style);
    const float label_x = ImGui::GetCursorScreenPos().x + ImGui::GetFontSize() +
                          3.0f * ImGui::GetStyle().FramePadding.x;
    ImGui::PushID(year);
    const bool open = ImGui::CollapsingHeader("##yil", ImGuiTreeNodeFlags_DefaultOpen);
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    tk::text_in_box(ui, header, style, ImVec2(label_x, min.y),
                    ImVec2(max.x - ImGui::GetStyle().FramePadding.x, max.y));
    return open;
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
        if (show_year_header(ui, header, group.year, frame.colors)) {
            show_donem_group_body(ui, frame, group);
        }
        tk::space(5.0f);
    }
}

ArchiveFrame archive_frame(const AppState& app) {
    return {theme_colors(app.persisted.theme), display_format_of(app.persisted),
            build_archive_view(app.persisted, app.archive_cari_filter)};
}

void show_body(AppState& app, Ui& ui, const ArchiveFrame& frame, const ArchiveToolbar& toolbar) {
    show_donem_arsivi_toolbar(app, ui, frame, toolbar);
    tk::space(6.0f);
    tk::separator_line(frame.colors.border);
    const tk::ScrollArea scroll("##donem-arsivi");
    show_donem_arsivi(ui, frame);
}

}  // namespace

void show_donem_arsivi_window_body(AppState& app, Ui& ui) {
    const ArchiveFrame frame = archive_frame(app);
    show_body(app, ui, frame, archive_toolbar(ui, frame.colors));
}

void show_donem_arsivi_window(AppState& app, Ui& ui) {
    if (!app.archive_open) return;
    const ArchiveFrame frame = archive_frame(app);
    const ArchiveToolbar toolbar = archive_toolbar(ui, frame.colors);
    show_tool_window("Dönem KDV Arşivi", app.archive_open, ImVec2(620.0f, 500.0f),
                     archive_head(ui, frame, toolbar), frame.colors,
                     [&] { show_body(app, ui, frame, toolbar); });
}

}  // namespace kx
