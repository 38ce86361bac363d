// The plain-text summary of the live result, and the two actions that take it: the copy (button
// and shortcut) and the print preview.
#pragma once

#include <string>

namespace kx {

struct AppState;

// "Geçerli bir sonuç yok." without a result. With one, lines joined by a line feed (none at the
// end): "{mode title}: {ana}"; "Diğer: {alt}" only when alt is not empty; the summary (an empty
// line when it is empty); then "{label}: {value}" per detail line. Amounts are shown with the
// stored display settings exactly as on screen; an unknown mode is "Bilinmeyen mod".
std::string build_result_summary(const AppState& app);

// Opens the print preview titled "Yazdırma Önizlemesi" with the summary of the result as the
// inputs stand now (update_live_result).
void open_print_preview(AppState& app);

// With a result as the inputs stand now, puts its summary on the clipboard (a failure there is
// not reported) and sets copied_at; without one, nothing.
void copy_result_summary(AppState& app);

}  // namespace kx
