// The core of the one JSON document of the data file and of backups: recognition, display
// settings, theme, the filtered and capped record lists, the active client, the tag and time.
#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kx/data/limits.hpp"
#include "kx/dec128.hpp"

namespace kx {

inline constexpr std::string_view APP_TAG = "kestrane";

struct BackupCore {
    std::vector<nlohmann::json> history;
    std::vector<nlohmann::json> donemler;
    std::vector<nlohmann::json> cariler;
    std::string active_cari;
    std::optional<std::string> surum;
    std::optional<std::string> tarih;
    std::optional<std::string> theme;
    std::uint64_t precision = 2;
    double font_scale = 1.0;
    std::optional<bool> show_currency_symbol;
};

// Nothing when the value is not a recognised document (an object with a "history", "donemler" or
// "cariler" array, or "uygulama" exactly APP_TAG). Otherwise the validated settings (theme,
// precision 0/2/4, font scale 0.85..1.25, show switch, active client, each with its fallback)
// and copies of the list items that pass their filters, capped with the newest-first orders
// (the periods' cap counts per client card).
// surum and tarih are left absent. The value is never changed.
std::optional<BackupCore> read_backup(const nlohmann::json& value);

// The document object with "activeCari", "cariler", "donemler", "history", "settings", "surum",
// "tarih", "theme" and "uygulama". Nothing is validated; an absent tarih becomes the current UTC
// time. Cannot fail.
// Takes the core over (pass a copy to keep it); its list items are moved into the document.
nlohmann::json write_backup(BackupCore core);

// The decimal of a string member read by parse_decimal_lenient; nothing when the value is not an
// object, the member is missing or not a string, or the text does not read.
std::optional<Dec128> get_decimal_member(const nlohmann::json& value, std::string_view name);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" of a UTC time, the fraction cut to whole milliseconds.
std::string format_utc_timestamp(std::chrono::system_clock::time_point when);

}  // namespace kx
