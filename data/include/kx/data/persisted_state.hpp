// Loading the saved document's bytes into a PersistedState: the data file and backups.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "kx/data/limits.hpp"
#include "kx/data/records.hpp"

namespace kx {

// The symbol's length in characters as the reader counts it: without the white space at its
// ends.
std::size_t currency_symbol_length(std::string_view symbol);

// The bytes of a data file: one leading UTF-8 byte-order mark is dropped, the rest must be one
// JSON value (see parse_json_document) and a recognised document: an object with a "history",
// "donemler" or "cariler" array, or "uygulama" exactly "kestrane". The state is complete: older
// key names accepted, each missing or invalid member at its fallback, unreadable list items
// dropped and the lists capped. Nothing otherwise; never throws for bad bytes.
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

// The state a backup file's bytes hold, read as parse_state_file does but stricter about the
// bytes: "Geçersiz JSON" unless they are exactly one JSON value (a byte-order mark is refused),
// "Bu dosya geçerli bir yedek değil" unless it is a recognised document.
std::expected<PersistedState, std::string> read_backup_file_bytes(std::string_view bytes);

}  // namespace kx
