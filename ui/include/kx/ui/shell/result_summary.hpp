// The plain-text summary of the live result, used by the copy action, the copy shortcut and the
// print preview.
#pragma once

#include <string>

namespace kx {

struct AppState;

// "Geçerli bir sonuç yok." without a result. With one, lines joined by a line feed (none at the
// end): "{mode title}: {ana}"; "Diğer: {alt}" only when alt is not empty; the summary (an empty
// line when it is empty); then "{label}: {value}" per detail line. Amounts are shown with the
// stored display settings exactly as on screen; an unknown mode is "Bilinmeyen mod".
std::string build_result_summary(const AppState& app);

// Opens the print preview titled "Yazdırma Önizlemesi" with the summary taken now.
void open_print_preview(AppState& app);

}  // namespace kx
