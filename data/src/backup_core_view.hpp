// The document core as read by read_backup, but with the retained list items left in place:
// pointers into the document, valid while it lives. The state loader reads its records straight
// from them instead of copying every item first.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace kx {

struct BackupCoreView {
    std::vector<const nlohmann::json*> history;
    std::vector<const nlohmann::json*> donemler;
    std::vector<const nlohmann::json*> cariler;
    std::string active_cari;
    std::string theme;
    std::uint64_t precision = 2;
    double font_scale = 1.0;
    bool show_currency_symbol = true;
    // The document held something the view leaves out: a list item that fails its filter or
    // falls beyond a cap, or a member whose value is neither null nor readable.
    bool lost_something = false;
};

// read_backup without the copies: nothing when the value is not a recognised document.
std::optional<BackupCoreView> view_backup(const nlohmann::json& value);

}  // namespace kx
