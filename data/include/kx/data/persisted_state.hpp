// The mapping between the PersistedState and the saved document, and the loading of data-file
// bytes.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "kx/data/records.hpp"

namespace kx {

// The longest currency symbol the reader keeps; a longer one reads as the default "₺".
inline constexpr std::size_t CURRENCY_SYMBOL_MAX_CHARS = 4;

// The symbol's length in characters as the reader counts it: without the white space at its
// ends.
std::size_t currency_symbol_length(std::string_view symbol);

// The whole document of a state: the core members with surum APP_VERSION and the current UTC
// time, plus "ekstra", "inputs" and "widget". Values are written as held, not validated.
// Cannot fail.
nlohmann::json persisted_state_to_json(const PersistedState& state);

// Nothing when the value is not a recognised document; otherwise a complete state with older key
// names accepted, each missing or invalid member at its fallback, unreadable list items dropped
// and the lists capped. The value is never changed.
std::optional<PersistedState> persisted_state_from_json(const nlohmann::json& value);

// The bytes of a data file: one leading UTF-8 byte-order mark is dropped, the rest must be one
// JSON value (see parse_json_document) and a recognised document. Nothing otherwise; never throws
// for bad bytes.
std::optional<PersistedState> parse_state_file(std::string_view bytes);

// A loaded state, and whether loading left out anything the file held: a list item or input
// entry that does not read, items beyond a cap, a member whose value is neither null nor of a
// readable type and range. Saving such a state over the file would lose those for good.
struct StateFileContents {
    PersistedState state;
    bool lost_something = false;
};

// parse_state_file, telling also whether anything was left out.
std::optional<StateFileContents> read_state_file(std::string_view bytes);

}  // namespace kx
