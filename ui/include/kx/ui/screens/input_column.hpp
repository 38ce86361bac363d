// The calculator's input column: heading with the clear button, the mode's title, the status
// chip, the framed field errors and the form that MODE_TABLE defines for the current mode,
// bound directly to the slot texts of the mode's InputState. It computes nothing and saves
// nothing.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kx/data/records.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// What scrolls when the column is taller than its area: the form below the status row in a
// scroll area of its own, or the whole column in the area it is drawn into (which then scrolls),
// where the area is too short to show the form beside the column's top.
enum class InputScroll : bool { Form, Column };

// The whole column, every frame, into the area it is given.
void show_input_column(AppState& app, Ui& ui, InputScroll scroll = InputScroll::Form);

// Has the font of the mode titles and every title's characters in the next atlas.
void prepare_mode_title_fonts(platform::GuiContext& gui);

// The fields of one mode and what follows them: the data actions and the work note.
void show_input_form(std::span<const FieldSpec> fields, std::string_view mode_id, AppState& app,
                     const ThemeColors& colors, const std::vector<FieldError>& field_errors,
                     Ui& ui);

// The status chip's text and colour, the first rule that holds: a field error, a live result,
// a typed text field without a result, else ready.
struct StatusChip {
    std::string_view text;
    Rgba color;
};
StatusChip input_status_chip(bool has_field_errors, bool has_result, bool has_any_input,
                             const ThemeColors& colors);

// Whether the form shows a field: in "batch" the withholding share only while the sub-mode is
// exactly "tevkifat" (untrimmed, case-sensitive); every other field always.
bool is_field_shown(std::string_view mode_id, const FieldSpec& field, const InputState& input);

// The label that names a field error in the framed list: the first field of the mode on the
// error's slot, else "Alan".
std::string_view field_error_label(const ModeSpec* mode, InputSlot slot);

// The label a choice combo box shows closed: the option whose value equals the slot text, else
// the first option, "—" without options.
std::string_view closed_choice_label(std::span<const Choice> choices, std::string_view value);

// The toolkit id of a choice field's combo box: "{mode id}-{slot name}".
std::string choice_combo_id(std::string_view mode_id, InputSlot slot);

}  // namespace kx
