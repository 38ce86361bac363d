/*
 * Prepares a mode's typed input for computation. fill_input_defaults seeds empty choice slots, and
 * check_int_fields reports integer slots whose text does not read. build_calc_request copies the
 * slots into a CalcRequest, turns the integer texts into numbers and reshapes choices and list
 * fields for each mode. Validation and building share read_int32, so a slot that passes the check
 * is read the same way when the request is built.
 */
#include "kx/ui/shell/calc_request.hpp"

#include <optional>

#include "kx/text.hpp"
#include "kx/ui/shell/mode_table.hpp"

namespace kx {
namespace {

// The trimmed text as a signed 32-bit integer, or nothing.
std::optional<std::int32_t> read_int32(std::string_view text) noexcept {
    text = trim_white_space(text);
    bool negative = false;
    // Only one leading sign is taken off; the digit check below rejects any second one.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Digits only: from_chars alone would also take a second sign.
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        // Stopping at 2^31 inside the loop keeps a long run of digits from overflowing the 64-bit
        // total, and it still lets -2147483648 through. The check below then rejects +2147483648.
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::vector<std::string> split_batch_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A carriage return just before a newline is dropped, so text with Windows line ends
        // splits the same way.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        line = trim_white_space(line);
        // Blank and whitespace-only lines are skipped, so "a\n\n b" gives two lines, "a" and "b".
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

void fill_input_defaults(InputState& input, std::string_view mode_id) {
    if (const ModeSpec* mode = find_mode(mode_id)) {
        for (const FieldSpec& field : mode->fields) {
            std::string& text = slot_text(input, field.slot);
            // Only empty slots get the field's first choice, so a choice already stored survives a
            // later call.
            if (text.empty() && !field.choices.empty()) text = field.choices.front().value;
        }
    }
    // This runs for every mode, including modes that have no tevkifat field.
    if (input.tevkifat_pay.empty()) input.tevkifat_pay = "1";
}

std::vector<FieldError> check_int_fields(const InputState& input) {
    std::vector<FieldError> errors;
    for (const IntFieldCheck& check : INT_FIELD_CHECKS) {
        const std::string_view text = trim_white_space(slot_text(input, check.slot));
        // An empty slot is not an error, because parse_int_or_zero reads it as 0 when the request
        // is built.
        if (text.empty() || read_int32(text)) continue;
        errors.push_back({check.slot, std::string(check.label) + ": geçerli bir tam sayı girin"});
    }
    return errors;
}

std::int32_t parse_int_or_zero(std::string_view text) noexcept {
    return read_int32(text).value_or(0);
}

std::vector<std::string> split_list_items(std::string_view text) {
    std::vector<std::string> items;
    while (true) {
        // Either '|' or ';' ends an item, and empty items are skipped, so "20; 10;;5" gives "20",
        // "10" and "5".
        const std::size_t end = text.find_first_of("|;");
        const std::string_view item = trim_white_space(text.substr(0, end));
        if (!item.empty()) items.emplace_back(item);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return items;
}

CalcRequest build_calc_request(std::string_view mode_id, const InputState& input) {
    CalcRequest request{
        .birinci = input.birinci,
        .ikinci = input.ikinci,
        .oran = input.oran,
        .kod = input.tevkifat_kod,
        .ekler = {},
        .tevkifat_pay = parse_int_or_zero(input.tevkifat_pay),
        .yil = parse_int_or_zero(input.yil),
        .ay = parse_int_or_zero(input.ay),
        .gun = parse_int_or_zero(input.gun),
    };
    // Choices are compared exactly: a stored "Dahil" is not the choice "dahil".
    if (mode_id == "kdv") {
        // A stored "dahil" is passed on in the ikinci slot of the request; any other choice leaves
        // input.ikinci there.
        if (input.secim == "dahil") request.ikinci = "dahil";
    } else if (mode_id == "fiyat") {
        if (input.secim == "dahil") request.ikinci = "dahil";
        request.ekler = split_list_items(input.ek1);
    } else if (mode_id == "discount") {
        request.ekler = split_list_items(input.ek1);
    } else if (mode_id == "stopaj") {
        // For stopaj and amortisman the choice is sent in kod only when it names the non-default
        // method; otherwise kod keeps the typed tevkifat_kod.
        if (input.secim == "netten") request.kod = "netten";
    } else if (mode_id == "amortisman") {
        if (input.secim == "azalan") request.kod = "azalan";
    } else if (mode_id == "doviz") {
        // Any choice other than "fromTL", including an empty one, is sent as "toTL".
        request.ekler = {input.secim == "fromTL" ? "fromTL" : "toTL"};
    } else if (mode_id == "batch") {
        // For batch, the sub-mode choice is sent in kod, and each non-blank line becomes one
        // extra.
        request.kod = input.secim;
        request.ekler = split_batch_lines(input.ek1);
    } else if (mode_id == "donem") {
        request.ekler = {input.ek1};
    } else if (mode_id == "compound") {
        request.ekler = {input.ek1, input.ek2};
    }
    // Modes not named above go out with only the copied slots and no extras.
    return request;
}

}  // namespace kx
