// Parsing untrusted bytes into a JSON tree, for the modules that read JSON of their own (the
// release document); the data module's other headers speak in records and texts. Callers include
// <nlohmann/json.hpp> to use the tree. The tree's copy routine recurses per level, so a deeply
// nested document is refused before any tree is built.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace kx {

// Deepest nesting of arrays and objects accepted; the real document stays under 6.
inline constexpr std::size_t MAX_JSON_DEPTH = 64;

// One JSON value (RFC 8259) followed by nothing but white space. Nothing when the bytes are not
// that, when they start with a byte-order mark (which is not JSON), or when arrays and objects
// nest deeper than MAX_JSON_DEPTH. Never throws for any input.
std::optional<nlohmann::json> parse_json_document(std::string_view bytes);

}  // namespace kx
