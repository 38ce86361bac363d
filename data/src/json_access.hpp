// Typed, non-throwing look-ups on untrusted JSON values. The tree's own accessors either throw,
// wrap (an unsigned 2^63 read as int64) or are undefined (a huge double read as float), so every
// reader of saved data goes through these.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kx::json_access {

// The member of an object by exact name; null when the value is not an object or lacks it.
const nlohmann::json* find_member(const nlohmann::json& value, std::string_view name) noexcept;

// The first of two names present in the object (even when its value is of the wrong type).
const nlohmann::json* first_present(const nlohmann::json& value, std::string_view name,
                                    std::string_view alias) noexcept;

// Whether a member is there with a value its reader could not use (read false); null stands
// for "not set" and is never unread.
bool is_unread(const nlohmann::json* member, bool read) noexcept;

// The value of a number written as an integer (no fraction, no exponent) within the range.
std::optional<std::int64_t> integer_i64(const nlohmann::json* value) noexcept;
std::optional<std::int32_t> integer_i32(const nlohmann::json* value) noexcept;

// The text of a string value; null for any other value, or none.
const std::string* string_of(const nlohmann::json* value) noexcept;

std::optional<bool> bool_of(const nlohmann::json* value) noexcept;

// Any number as a double (integers rounded to the nearest double).
std::optional<double> number_of(const nlohmann::json* value) noexcept;

// A number rounded to single precision; nothing when it is not a number or the float is not
// finite.
std::optional<float> finite_float_of(const nlohmann::json* value) noexcept;

// A single-precision value written as a number, or null when it is not finite.
nlohmann::json float_to_json(float value);

}  // namespace kx::json_access
