/*
 * Converts history entries and cari records between their in-memory form and JSON, and walks a
 * list of JSON items to yield the records that read. A history item first goes through the strict
 * reader. It takes either a keyed object or a seven-element positional array and hands both to one
 * field checker. Objects that the strict reader refuses fall back to a lenient reader that accepts
 * alias names and missing optional members. The walk functions share one cursor,
 * JsonItemWalk::next, and every call moves it past each item it examines, whether or not that item
 * is accepted.
 */
#include "history_record_json.hpp"

#include "json_access.hpp"
#include "input_record_json.hpp"
#include "kx/data/json_keys.hpp"
#include "record_item_readers.hpp"

namespace kx {

using nlohmann::json;
namespace ja = json_access;

namespace {

// Arity of the positional history form: id, timestamp, mode, inputs, ana, alt, detay in that
// order. An array of any other length, six or eight for example, is not read as an entry.
constexpr std::size_t HIST_ARRAY_SIZE = 7;
// Arity of the positional cari form: id, then name.
constexpr std::size_t CARI_ARRAY_SIZE = 2;

// The seven fields from their JSON values, in field order; none when one has the wrong type.
std::optional<HistEntry> hist_entry_of(const json* id, const json* timestamp, const json* mode,
                                       const json* inputs, const json* ana, const json* alt,
                                       const json* detay) {
    // Every value is converted before any is checked. A missing member arrives as a null pointer,
    // and each converter then gives null or nothing, so the one test below catches both missing
    // and mistyped fields.
    const std::string* id_text = ja::string_of(id);
    const auto seconds = ja::integer_i64(timestamp);
    const std::string* mode_text = ja::string_of(mode);
    const std::string* ana_text = ja::string_of(ana);
    const std::string* alt_text = ja::string_of(alt);
    const std::string* detay_text = ja::string_of(detay);
    // inputs is only checked for presence here; its type and shape are left to the InputState
    // reader.
    if (id_text == nullptr || !seconds || mode_text == nullptr || inputs == nullptr ||
        ana_text == nullptr || alt_text == nullptr || detay_text == nullptr) {
        return std::nullopt;
    }
    // A malformed inputs value rejects the whole entry here, while the lenient reader replaces it
    // with an empty state.
    auto input_state = input_state_from_json(*inputs);
    if (!input_state) return std::nullopt;
    return HistEntry{*id_text,  *seconds,  *mode_text, std::move(*input_state),
                     *ana_text, *alt_text, *detay_text};
}

// Object members are looked up by exact name, so a member under an alias name counts as missing
// and the object goes on to the lenient reader; arrays never do.
std::optional<HistEntry> read_hist_strict(const json& item) {
    if (item.is_object()) {
        const auto at = [&](std::string_view name) { return ja::find_member(item, name); };
        return hist_entry_of(at(key::ID), at(key::TIMESTAMP), at(key::MODE), at(key::INPUTS),
                             at(key::ANA), at(key::ALT), at(key::DETAY));
    }
    if (item.is_array() && item.size() == HIST_ARRAY_SIZE) {
        return hist_entry_of(&item[0], &item[1], &item[2], &item[3], &item[4], &item[5], &item[6]);
    }
    return std::nullopt;
}

// Entries from older versions: "result" and "detail" in place of "ana" and "detay", and members
// missing or of the wrong type where the entry can do without them.
std::optional<HistEntry> read_hist_lenient(const json& object) {
    // Only ana, id, timestamp and mode are required. first_present returns the ana member whenever
    // it exists, even when it is not a string, and the alias is then not consulted.
    const std::string* ana_text =
        ja::string_of(ja::first_present(object, key::ANA, key::ANA_ALIAS));
    const std::string* id = ja::string_of(ja::find_member(object, key::ID));
    const auto timestamp = ja::integer_i64(ja::find_member(object, key::TIMESTAMP));
    const std::string* mode = ja::string_of(ja::find_member(object, key::MODE));
    if (ana_text == nullptr || id == nullptr || !timestamp || mode == nullptr) return std::nullopt;

    // inputs, alt and detay start empty and are overwritten only by values that read.
    HistEntry entry{*id, *timestamp, *mode, {}, *ana_text, {}, {}};
    if (const json* inputs = ja::find_member(object, key::INPUTS)) {
        // A present inputs value that does not read leaves an empty InputState rather than
        // rejecting the entry.
        entry.inputs = input_state_from_json(*inputs).value_or(InputState{});
    }
    if (const std::string* alt = ja::string_of(ja::find_member(object, key::ALT))) entry.alt = *alt;
    const json* detay = ja::first_present(object, key::DETAY, key::DETAY_ALIAS);
    if (const std::string* text = ja::string_of(detay)) entry.detay = *text;
    return entry;
}

// One step of a walk: the next item that the reader accepts.
template <class Record>
std::optional<Record> next_readable(JsonItemWalk& walk,
                                    std::optional<Record> (*read)(const json&)) {
    // The cursor advances before the result is tested, so a refused item is skipped for good. For
    // items [good, bad, good], three calls yield the first, the third and then nothing, leaving
    // next at 3.
    while (walk.next < walk.items.size()) {
        if (auto record = read(walk.items[walk.next++])) return record;
    }
    return std::nullopt;
}

}  // namespace

std::optional<HistEntry> read_hist_item(const json& item) {
    // Strict comes first, so a well-formed entry never takes the lenient defaults.
    if (auto strict = read_hist_strict(item)) return strict;
    if (item.is_object()) return read_hist_lenient(item);
    return std::nullopt;
}

// id and name stay null for anything that is neither an object nor a two-element array, and
// string_of turns null into a refusal; extra object members are ignored.
std::optional<Cari> read_cari_item(const json& item) {
    const json* id = nullptr;
    const json* name = nullptr;
    if (item.is_object()) {
        id = ja::find_member(item, key::ID);
        name = ja::find_member(item, key::NAME);
    } else if (item.is_array() && item.size() == CARI_ARRAY_SIZE) {
        id = &item[0];
        name = &item[1];
    }
    const std::string* id_text = ja::string_of(id);
    const std::string* name_text = ja::string_of(name);
    if (id_text == nullptr || name_text == nullptr) return std::nullopt;
    return Cari{*id_text, *name_text};
}

// nlohmann::json keeps object members sorted by key, so the output order is alphabetical whatever
// the order of these assignments.
json hist_entry_to_json(const HistEntry& entry) {
    json object = json::object();
    object[key::ID] = entry.id;
    object[key::TIMESTAMP] = entry.timestamp;
    object[key::MODE] = entry.mode;
    object[key::INPUTS] = input_state_to_json(entry.inputs);
    object[key::ANA] = entry.ana;
    object[key::ALT] = entry.alt;
    object[key::DETAY] = entry.detay;
    return object;
}

json cari_to_json(const Cari& card) {
    json object = json::object();
    object[key::ID] = card.id;
    object[key::NAME] = card.name;
    return object;
}

// Each call returns at most one record; callers loop until nothing comes back to consume the whole
// list.
std::optional<HistEntry> next_hist_entry_from_json(JsonItemWalk& walk) {
    return next_readable(walk, &read_hist_item);
}

std::optional<Cari> next_cari_from_json(JsonItemWalk& walk) {
    return next_readable(walk, &read_cari_item);
}

}  // namespace kx
