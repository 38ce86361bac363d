// The eighteen commands that the palette and the settings window's data buttons start, their one
// dispatcher, and the palette's fixed entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct AppState;

enum class CommandKind : std::uint8_t {
    SetMode = 0,   // text: the mode id
    SetTheme = 1,  // text: the theme name
    ZoomIn = 2,
    ZoomOut = 3,
    CreateBackup = 4,
    RestoreBackup = 5,
    ExportHistoryCsv = 6,
    ImportEfaturaCsv = 7,
    OpenTakvim = 8,
    OpenHistory = 9,
    ClearHistory = 10,
    OpenSettings = 11,
    OpenCariler = 12,
    OpenDonemArsivi = 13,
    ToggleWidget = 14,
    ToggleWidgetCompact = 15,
    ToggleWidgetOnTop = 16,
    PrintPreview = 17,
};

// A command with its argument; only SetMode and SetTheme carry a text, the others leave it empty.
struct Command {
    CommandKind kind = CommandKind::SetMode;
    std::string text;

    friend bool operator==(const Command&, const Command&) = default;
};

// One row of the command palette: the command, its shown and searched title, and its category
// ("Modlar", "Görünüm", "Veri" or "Paneller"), shown after the title and searched too.
struct PaletteEntry {
    Command command;
    std::string title;
    std::string_view category;
};

inline constexpr std::size_t PALETTE_ENTRY_COUNT = 39;

// The 39 entries in their fixed order: the twenty mode switches, then the appearance, data and
// panel entries.
std::vector<PaletteEntry> build_palette_entries();

// Carries the command out on the application. Shows no notice of its own; the operations it
// calls (saving, backups, CSV) report their own outcome. Opening commands only set their flag.
void run_command(AppState& app, const Command& command);

// The zoom after one A+ (+1) or A- (-1) step from font_scale: clamped to 0.85..1.25, then
// rounded to two decimals, halves away from zero, as the decimal it stands for (0.955 -> 1.01).
double step_zoom(double font_scale, int direction);

}  // namespace kx
