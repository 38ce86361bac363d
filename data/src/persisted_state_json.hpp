// The mapping between a PersistedState and the JSON tree of its saved document.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "kx/data/records.hpp"

namespace kx {

// The whole document of a state: the core members with surum APP_VERSION and the current UTC
// time, plus "ekstra", "inputs" and "widget". Values are written as held, not validated.
// Cannot fail.
nlohmann::json persisted_state_to_json(const PersistedState& state);

// Nothing when the value is not a recognised document; otherwise a complete state with older key
// names accepted, each missing or invalid member at its fallback, unreadable list items dropped
// and the lists capped. The value is never changed.
std::optional<PersistedState> persisted_state_from_json(const nlohmann::json& value);

// The text of a document tree as the data file holds it (see print_state_document). Fails with
// the JSON library's message when a string is not valid UTF-8.
std::expected<std::string, std::string> print_json_document(const nlohmann::json& document);

}  // namespace kx
