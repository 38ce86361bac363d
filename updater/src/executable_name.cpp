/*
 * Checks the running executable's file name before it goes into a script or command. Each byte
 * must be on a small ASCII allow-list. The ending is compared without regard to case. The staged
 * copy's own name is refused. utf8_text_of turns a path into text only when its bytes are valid
 * UTF-8.
 */
#include "executable_name.hpp"

#include <algorithm>
#include <system_error>

#include "install_steps.hpp"
#include "kx/text.hpp"

namespace kx {
namespace {

bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool ends_with_ascii_ci(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    // Only the text's bytes are lowered, so a suffix holding upper-case letters never matches:
    // "KX.EXE" ends in ".exe", but nothing ends in ".EXE".
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return ascii_lower(a) == b; });
}

bool is_safe_executable_name(std::string_view name, std::string_view required_suffix) {
    if (name.empty() || name.size() > 200) return false;
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return is_ascii_alnum(c) || c == ' ' || c == '-' || c == '.' || c == '_';
    });
    return plain && ends_with_ascii_ci(name, required_suffix);
}

bool is_updatable_program_name(std::string_view name) {
    const std::string_view staged = staged_copy_name();
    // The size test makes this an exact, case-insensitive equality with the staged name. On Linux,
    // "KX-YENI" is refused, but "old-kx-yeni" is not.
    const bool staged_name = name.size() == staged.size() && ends_with_ascii_ci(name, staged);
    return is_safe_executable_name(name, required_executable_suffix()) && !staged_name;
}

std::optional<std::string> utf8_text_of(const std::filesystem::path& path) {
    try {
        // The conversion can throw std::system_error when the path cannot be converted; that case,
        // like bytes that are not valid UTF-8, gives nothing.
        const std::u8string text = path.u8string();
        std::string bytes(text.begin(), text.end());
        if (is_valid_utf8(bytes)) return bytes;
    } catch (const std::system_error&) {
    }
    return std::nullopt;
}

}  // namespace kx
