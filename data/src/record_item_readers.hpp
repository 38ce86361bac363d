// Readers of one list item, shared by the list walks and the state loader.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "kx/data/records.hpp"

namespace kx {

// The strict form, then the lenient form for an object; nothing when neither reads.
std::optional<HistEntry> read_hist_item(const nlohmann::json& item);

// An object with string "id" and "name", or an array of two strings.
std::optional<Cari> read_cari_item(const nlohmann::json& item);

}  // namespace kx
