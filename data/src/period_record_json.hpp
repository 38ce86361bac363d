// JSON form of a DonemKayit: an object of its thirteen fields under their own names.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "kx/data/records.hpp"

namespace kx {

// Object with all thirteen members; year, month and closed_at as integers, odenecek as a
// boolean, the rest as strings. Cannot fail.
nlohmann::json donem_kayit_to_json(const DonemKayit& period);

// Strict form first: an object with all thirteen members of their exact types (year and month
// integers within i32, closed_at an integer within i64; no fraction or exponent), or an array of
// thirteen elements in field order. When that fails on an object, the lenient form: "id" a
// string and "year", "month" integers within i64 are required; every other member falls back
// ("0" for amounts, "20" for kdv_rate, "" for cari, true for odenecek, 0 for closed_at) and
// "devredenGiris", "kdvRate", "closedAt" stand in when the snake-case name is absent.
// Gives nothing otherwise. The value is never changed.
std::optional<DonemKayit> donem_kayit_from_json(const nlohmann::json& value);

}  // namespace kx
