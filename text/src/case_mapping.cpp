#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>

#include "kx/text.hpp"

namespace kx {

std::string to_lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

namespace {

bool is_ascii(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

using IcuCaseMapper = void (*)(const char*, uint32_t, icu::StringPiece, icu::ByteSink&,
                               icu::Edits*, UErrorCode&);

// Maps well-formed UTF-8 with the root locale, so the result never depends on the user's
// language settings ("I" lower-cases to "i" and "i" upper-cases to "I" even on a Turkish system).
void append_mapped_valid(IcuCaseMapper mapper, std::string_view valid, std::string& out) {
    const std::size_t before = out.size();
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    mapper("", 0, icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size())), sink,
           nullptr, status);
    if (U_FAILURE(status)) {
        out.resize(before);
        out.append(valid);
    }
}

std::string map_case_root(IcuCaseMapper mapper, std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    // ICU would replace ill-formed bytes; they are copied through one at a time instead.
    while (!text.empty()) {
        const std::size_t valid = valid_utf8_prefix(text);
        if (valid > 0) append_mapped_valid(mapper, text.substr(0, valid), out);
        if (valid < text.size()) out.push_back(text[valid]);
        text.remove_prefix(std::min(text.size(), valid + 1));
    }
    return out;
}

}  // namespace

std::string to_lower_unicode(std::string_view text) {
    if (is_ascii(text)) return to_lower_ascii(text);
    return map_case_root(&icu::CaseMap::utf8ToLower, text);
}

std::string to_upper_root(std::string_view text) {
    return map_case_root(&icu::CaseMap::utf8ToUpper, text);
}

}  // namespace kx
