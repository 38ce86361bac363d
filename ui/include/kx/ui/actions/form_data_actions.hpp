// The row of data actions at the foot of the calculator's input form.
#pragma once

#include <string_view>
#include <vector>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The labels of the row's buttons for a mode, left to right: "Yedek al" and "Yedek yükle"
// always, "e-Fatura CSV" in "batch" only, "Dönemi arşive kaydet" in "donem" only.
std::vector<std::string_view> form_data_action_labels(std::string_view mode_id);

// Space, a line in the border colour, then the row's buttons, wrapping when the width runs
// out. A click runs its action at once.
void show_form_data_actions(AppState& app, Ui& ui, const ThemeColors& colors);

}  // namespace kx
