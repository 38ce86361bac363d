// JSON forms of HistEntry and Cari, and the walks that read a list of items into records,
// dropping the items that do not read and keeping the order of the others.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "kx/data/records.hpp"

namespace kx {

// A position in a list of JSON items; the readers below advance it.
struct JsonItemWalk {
    std::span<const nlohmann::json> items;
    std::size_t next = 0;
};

// Object with the seven members "alt", "ana", "detay", "id", "inputs", "mode", "timestamp".
nlohmann::json hist_entry_to_json(const HistEntry& entry);

// Object with "id" and "name".
nlohmann::json cari_to_json(const Cari& card);

// The next item from the walk's position that reads as a HistEntry, or nothing when the list is
// exhausted. An item reads through the strict form (seven exact members, "timestamp" an integer
// within i64, "inputs" a strict InputState; or a seven-element array in field order) or, for an
// object refused by it, the lenient form ("result" for an absent "ana", "detail" for an absent
// "detay", empty inputs and texts where missing or of the wrong type).
std::optional<HistEntry> next_hist_entry_from_json(JsonItemWalk& walk);

// The next item that reads as a Cari: an object with string "id" and "name", or an array of
// exactly two strings.
std::optional<Cari> next_cari_from_json(JsonItemWalk& walk);

}  // namespace kx
