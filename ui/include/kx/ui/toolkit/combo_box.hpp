// The toolkit's combo box in the theme's look.
#pragma once

namespace kx::tk {

// A combo box at the cursor, as wide as the next item width, showing closed_text. Its text is in
// the theme's `text` (the toolkit's own text colour is `text2`, the labels' colour), and its
// frame gets a 1-point outline in the accent while the pointer rests on it or its list is open.
// True while the list is open: the caller then fills it and ends it with ImGui::EndCombo().
bool begin_combo(const char* id, const char* closed_text);

}  // namespace kx::tk
