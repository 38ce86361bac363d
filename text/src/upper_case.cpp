#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>

#include "kx/text.hpp"

namespace kx {
namespace {

// Upper-cases well-formed UTF-8 with the root locale: the result never depends on the user's
// language settings, so "i" becomes "I" and "ı" becomes "I" on every system.
void append_upper_valid(std::string_view valid, std::string& out) {
    const std::size_t before = out.size();
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToUpper("", 0,
                              icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size())),
                              sink, nullptr, status);
    if (U_FAILURE(status)) {
        out.resize(before);
        out.append(valid);
    }
}

}  // namespace

std::string to_upper_root(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    // ICU would replace ill-formed bytes; they are copied through one at a time instead.
    while (!text.empty()) {
        const std::size_t valid = valid_utf8_prefix(text);
        if (valid > 0) append_upper_valid(text.substr(0, valid), out);
        if (valid < text.size()) out.push_back(text[valid]);
        text.remove_prefix(std::min(text.size(), valid + 1));
    }
    return out;
}

}  // namespace kx
