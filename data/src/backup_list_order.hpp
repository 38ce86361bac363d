// Newest-first orders of the document's lists, on raw JSON items. Each predicate is a strict weak
// order usable as the less-than of a stable sort: true exactly when a's key is greater than b's.
#pragma once

#include <limits>
#include <nlohmann/json.hpp>

namespace kx {

// Minus infinity: the key of an item that has none (it sorts last, in list order).
inline constexpr double NO_ORDER_KEY = -std::numeric_limits<double>::infinity();

// History key: the number in "timestamp".
double hist_order_key(const nlohmann::json& item);

// Period key: 12 * "year" + "month", both numbers.
double donem_order_key(const nlohmann::json& item);

// Client key: the number in the first present of "timestamp", "createdAt", "created_at"; a
// present member of another type ends the search without a key.
double cari_order_key(const nlohmann::json& item);

bool is_newer_hist_json(const nlohmann::json& a, const nlohmann::json& b);
bool is_newer_donem_json(const nlohmann::json& a, const nlohmann::json& b);
bool is_newer_cari_json(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace kx
