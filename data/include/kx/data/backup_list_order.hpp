// Newest-first orders of the document's lists, on raw JSON items. Each is a strict weak order
// usable as the less-than of a stable sort: true exactly when a's key is greater than b's. An
// item without a usable key ranks as minus infinity (last, in list order).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace kx {

// Key: the number in "timestamp".
bool is_newer_hist_json(const nlohmann::json& a, const nlohmann::json& b);

// Key: 12 * "year" + "month", both numbers.
bool is_newer_donem_json(const nlohmann::json& a, const nlohmann::json& b);

// Key: the number in the first present of "timestamp", "createdAt", "created_at"; a present
// member of another type ends the search without a key.
bool is_newer_cari_json(const nlohmann::json& a, const nlohmann::json& b);

// The client key on its own: nothing when the item has no usable key.
std::optional<double> cari_time_key(const nlohmann::json& item);

}  // namespace kx
