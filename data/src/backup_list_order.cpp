/*
 * Computes the sort keys behind the newest-first orders of history items, periods and clients,
 * each a double read from numeric members; a missing, non-numeric or NaN key becomes NO_ORDER_KEY,
 * and each is_newer predicate only compares two keys.
 */
#include "backup_list_order.hpp"

#include <cmath>
#include <optional>

#include "json_access.hpp"
#include "kx/data/json_keys.hpp"

namespace kx {

using nlohmann::json;
namespace ja = json_access;

namespace {

// A NaN can only come from a tree built in code; it ranks as no key so the order stays total.
double usable(std::optional<double> key) {
    return key && !std::isnan(*key) ? *key : NO_ORDER_KEY;
}

}  // namespace

double hist_order_key(const json& item) {
    return usable(ja::number_of(ja::find_member(item, key::TIMESTAMP)));
}

double donem_order_key(const json& item) {
    const auto year = ja::number_of(ja::find_member(item, key::YEAR));
    const auto month = ja::number_of(ja::find_member(item, key::MONTH));
    // A period missing either number gets no key at all rather than a partial one.
    if (!year || !month) return NO_ORDER_KEY;
    // Example: year 2024, month 3 gives 24291, which ranks above 2023, month 12 at 24288.
    return usable(*year * 12.0 + *month);
}

double cari_order_key(const json& item) {
    const json* time = ja::find_member(item, key::TIMESTAMP);
    if (time == nullptr) time = ja::find_member(item, key::CREATED_AT);
    if (time == nullptr) time = ja::find_member(item, key::CREATED_AT_ALIAS);
    return usable(ja::number_of(time));
}

bool is_newer_hist_json(const json& a, const json& b) {
    return hist_order_key(a) > hist_order_key(b);
}

bool is_newer_donem_json(const json& a, const json& b) {
    return donem_order_key(a) > donem_order_key(b);
}

bool is_newer_cari_json(const json& a, const json& b) {
    return cari_order_key(a) > cari_order_key(b);
}

}  // namespace kx
