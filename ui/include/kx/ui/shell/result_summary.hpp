// The plain-text summary of the live result, and the two actions that take it: the copy (button
// and shortcut) and the print preview.
#pragma once

#include <string>
#include <string_view>

#include "kx/core/calc_types.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/value_units.hpp"

namespace kx {

struct AppState;

// Whether a result's text keeps an empty summary as an empty line.
enum class EmptySummary : bool { Dropped, Kept };

// A result as text, lines joined by a line feed (none at the end): "{title}: {ana}"; "Diğer:
// {alt}" only when alt is not empty; the summary; then "{label}: {value}" per detail line.
// Every value is shown in its unit with the display settings, exactly as on screen.
std::string result_text(std::string_view title, const CalcResult& result, const ResultUnits& units,
                        const DisplayFormat& format, EmptySummary empty_summary);

// The units of the live result: those of the mode and inputs it was computed from.
ResultUnits live_result_units(const AppState& app);

// "Geçerli bir sonuç yok." without a result; with one, its result_text under the title of the
// current mode ("Bilinmeyen mod" for an unknown one), an empty summary kept as an empty line.
std::string build_result_summary(const AppState& app);

// Opens the print preview titled "Yazdırma Önizlemesi" with the summary of the result as the
// inputs stand now (update_live_result).
void open_print_preview(AppState& app);

// With a result as the inputs stand now, puts its summary on the clipboard (a failure there is
// not reported) and sets copied_at; without one, nothing.
void copy_result_summary(AppState& app);

}  // namespace kx
