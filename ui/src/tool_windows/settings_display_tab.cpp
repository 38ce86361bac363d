/*
 * Draws the settings window's display tab: theme, font scale, decimal precision and currency
 * symbol controls, then a sample amount formatted with the current settings. Each control reads
 * the persisted state to mark the active choice. Theme, scale and precision changes go through
 * choose_theme, step_font_scale and choose_precision, which save the state at once. The currency
 * symbol is edited in place in the persisted string through an input callback that grows the
 * string and refuses symbols that are too long. The sample is drawn last, so it already reflects
 * changes the controls made earlier in the same frame.
 */
#include <imgui.h>

#include <array>
#include <string>

#include "kx/data/persisted_state.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/commands.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/string_input.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "kx/ui/tool_windows/settings_window.hpp"
#include "settings_parts.hpp"

namespace kx::settings {

namespace {

// The label is what the button shows; the value is what is stored in the persisted theme and
// compared against it to highlight the active button.
struct ThemeChoice {
    std::string_view label;
    std::string_view value;
};

// The array order sets the left-to-right order of the buttons.
constexpr std::array<ThemeChoice, 3> THEME_CHOICES = {{
    {"Koyu", "dark"},
    {"Açık", "light"},
    {"Sistem", "system"},
}};

void show_theme_choices(AppState& app) {
    for (std::size_t i = 0; i < THEME_CHOICES.size(); ++i) {
        // Every button but the first joins the previous one's row, so all choices share one line.
        if (i > 0) tk::same_row();
        const ThemeChoice& choice = THEME_CHOICES[i];
        // selectable_button reports a click even on the already selected choice, so clicking it
        // again stores and saves the same theme.
        if (selectable_button(choice.label, app.persisted.theme == choice.value)) {
            choose_theme(app, choice.value);
        }
    }
}

// The step is collected in a local and applied once after the row, so the label drawn between the
// buttons shows the scale the frame began with.
void show_zoom_buttons(AppState& app, Ui& ui, const ThemeColors& colors) {
    int step = 0;
    const tk::StyledButton smaller = tk::add_secondary_button("A\u2212", colors);
    if (tk::place_button(ui, smaller)) step = -1;
    tk::same_row();
    // The label is given the minus button's height as its row height.
    tk::row_label(ui, zoom_label(app.persisted.font_scale), tk::number_style(13.5f, colors.accent),
                  tk::button_size(ui, smaller).y);
    tk::same_row();
    if (tk::place_button(ui, tk::add_secondary_button("A+", colors))) step = 1;
    // -1 comes from the smaller button and +1 from the larger one; step_zoom turns the step into
    // the new scale.
    if (step != 0) step_font_scale(app, step);
}

// Each entry is both the label number and the stored value; for example, 2 shows as "2 hane" and
// stores 2.
void show_precision_choices(AppState& app) {
    for (std::size_t i = 0; i < PRECISION_CHOICES.size(); ++i) {
        if (i > 0) tk::same_row();
        const std::uint64_t places = PRECISION_CHOICES[i];
        const std::string label = std::to_string(places) + " hane";
        if (selectable_button(label, app.persisted.precision == places)) {
            choose_precision(app, places);
        }
    }
}

// Passed to the input callback as user data. symbol points at the persisted string the field edits
// in place, and refused records that an edit was rolled back so the caller can post a notice after
// the field.
struct SymbolEdit {
    std::string* symbol;
    bool refused = false;
};

// Grows the bound string as the toolkit asks, and puts back the previous symbol when an edit
// makes it longer than the data file's reader keeps (the bound string still holds it then).
int edit_symbol(ImGuiInputTextCallbackData* data) {
    auto* edit = static_cast<SymbolEdit*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        if (!currency_symbol_acceptable(std::string_view(data->Buf, data->BufTextLen))) {
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, edit->symbol->data(), edit->symbol->data() + edit->symbol->size());
            edit->refused = true;
        }
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        // BufTextLen is the length the widget now needs. Buf is pointed at the string's data again
        // because resizing may move the storage.
        edit->symbol->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = edit->symbol->data();
    }
    return 0;
}

void show_currency_symbol_fields(AppState& app) {
    ImGui::Checkbox("Simgeyi göster", &app.persisted.show_currency_symbol);
    tk::same_row();
    ImGui::SetNextItemWidth(60.0f);
    std::string& symbol = app.persisted.currency_symbol;
    SymbolEdit edit{&symbol};
    const tk::FieldLook look("##para-birimi");
    // The size passed is capacity() + 1 because std::string keeps room for its terminating null
    // past capacity. The widget can use all the storage before asking for a resize.
    ImGui::InputTextWithHint("##para-birimi", "\u20BA", symbol.data(), symbol.capacity() + 1,
                             ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit,
                             edit_symbol, &edit);
    // edit is rebuilt every frame, so the notice is posted only in the frame where an edit was
    // refused.
    if (edit.refused) {
        set_notice(app, "Para birimi simgesi en fazla " +
                            std::to_string(CURRENCY_SYMBOL_MAX_CHARS) + " karakter olabilir");
    }
}

// The fixed sample 1234.56 runs through format_amount with the format taken from the persisted
// settings, so precision and symbol changes show here immediately.
void show_format_sample(AppState& app, Ui& ui, const ThemeColors& colors) {
    tk::BoxStyle style;
    style.fill = colors.surface2;
    style.stroke = colors.border;
    style.rounding = 6.0f;
    style.margins = tk::TEXT_FRAME_INSET;
    const tk::Box box(style);
    tk::text(ui, format_amount("1234.56", display_format_of(app.persisted)),
             {23.0f, colors.text, true, true});
    note(ui, "Seçilen tema ve biçim ayarlarıyla örnek tutar.", colors);
}

}  // namespace

// The view is copied into an owned string before it is stored.
void choose_theme(AppState& app, std::string_view theme) {
    app.persisted.theme = std::string(theme);
    save_state(app);
}

// direction is -1 or +1 as sent by the zoom buttons.
void step_font_scale(AppState& app, int direction) {
    app.persisted.font_scale = step_zoom(app.persisted.font_scale, direction);
    save_state(app);
}

void choose_precision(AppState& app, std::uint64_t places) {
    app.persisted.precision = places;
    save_state(app);
}

// Each group gets a heading, a note, 4 units of space, its controls, then a divider with the given
// space before it. The last group uses 16 before the live sample heading.
void show_display_tab(AppState& app, Ui& ui, const ThemeColors& colors) {
    const auto setting = [&](std::string_view title, std::string_view explanation,
                             float space_after, auto&& show_controls) {
        heading(ui, title, colors);
        note(ui, explanation, colors);
        tk::space(4.0f);
        show_controls();
        divider(space_after, colors);
    };
    setting("Tema", "Uygulamanın renk kimliği. Sistem seçeneği koyu varsayılır.", 14.0f,
            [&] { show_theme_choices(app); });
    setting("Yazı ölçeği", "Tüm arayüz metinlerinin boyutu (0,85× – 1,25×).", 14.0f,
            [&] { show_zoom_buttons(app, ui, colors); });
    setting("Hassasiyet", "Para tutarlarında gösterilecek ondalık hane sayısı.", 14.0f,
            [&] { show_precision_choices(app); });
    setting("Para birimi", "Simgeyi göster/gizle ve metnini düzenle.", 16.0f,
            [&] { show_currency_symbol_fields(app); });

    tk::text(ui, "CANLI ÖRNEK", tk::strong_style(12.0f, colors.cyan));
    tk::space(5.0f);
    show_format_sample(app, ui, colors);
}

}  // namespace kx::settings
