/*
 * Keeps a fixed table of form buttons, each with a label, an optional mode it is limited to, and
 * the action it runs. Both the label list and the drawn row filter the table through shown_in, so
 * they always agree. Buttons are drawn under a separator in a wrapping row. A click runs its
 * action at once, in the middle of drawing.
 */
#include "kx/ui/actions/form_data_actions.hpp"

#include <array>

#include "kx/ui/actions/archive_donem.hpp"
#include "kx/ui/actions/backup_actions.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"

namespace kx {

namespace {

struct FormDataAction {
    std::string_view label;
    std::string_view only_in_mode;  // empty: every mode
    void (*run)(AppState&);
};

// The array's order is the order of the buttons and of the labels.
const std::array<FormDataAction, 4> FORM_DATA_ACTIONS = {{
    {"Yedek al", "", &create_backup},
    {"Yedek yükle", "", &restore_backup},
    {"e-Fatura CSV", "batch", &import_efatura_csv},
    {"Dönemi arşive kaydet", "donem", &archive_current_donem},
}};

// An empty mode restriction shows the action in any mode; otherwise only an exact id match shows
// it.
bool shown_in(const FormDataAction& action, std::string_view mode_id) {
    return action.only_in_mode.empty() || action.only_in_mode == mode_id;
}

}  // namespace

std::vector<std::string_view> form_data_action_labels(std::string_view mode_id) {
    std::vector<std::string_view> labels;
    for (const FormDataAction& action : FORM_DATA_ACTIONS) {
        if (shown_in(action, mode_id)) labels.push_back(action.label);
    }
    return labels;
}

void show_form_data_actions(AppState& app, Ui& ui, const ThemeColors& colors) {
    tk::space(16.0f);
    tk::separator_line(colors.border);
    tk::space(12.0f);
    tk::WrapRow row;
    // The mode is read once: an import switches it to "batch" in the middle of the row.
    const std::string mode_id = app.current_mode;
    for (const FormDataAction& action : FORM_DATA_ACTIONS) {
        if (!shown_in(action, mode_id)) continue;
        const tk::StyledButton button = tk::add_secondary_button(action.label, colors);
        // The row gets the button's width before the button is placed, so it can wrap first.
        row.place(tk::button_size(ui, button).x);
        // The action runs within this frame; the remaining buttons are still drawn, filtered by
        // the mode read above.
        if (tk::place_button(ui, button)) action.run(app);
    }
}

}  // namespace kx
