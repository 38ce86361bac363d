#include "kx/data/json_document.hpp"

#include <exception>
#include <nlohmann/json.hpp>

namespace kx {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Counts the nesting of arrays and objects outside strings. For bytes that are valid JSON the
// count is exact; for others the parser refuses them anyway.
bool nests_within(std::string_view bytes, std::size_t limit) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (in_string) {
            if (c == '\\') {
                ++i;  // the escaped byte cannot end the string
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> parse_json_document(std::string_view bytes) {
    // The parser would skip a leading mark by itself; here it is not part of JSON.
    if (bytes.starts_with(BYTE_ORDER_MARK)) return std::nullopt;
    if (!nests_within(bytes, MAX_JSON_DEPTH)) return std::nullopt;
    try {
        auto value = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false,
                                           /*ignore_comments=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // Out of memory on a huge file: the bytes cannot be loaded, which is the same outcome.
        return std::nullopt;
    }
}

}  // namespace kx
