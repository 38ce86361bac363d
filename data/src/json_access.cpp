/*
 * Typed look-ups on JSON values that return null or nothing instead of throwing or converting.
 * Each getter checks the stored type first and only then takes a reference, so the library's
 * implicit conversions never apply. The integer readers accept only values stored as integers, and
 * the 32-bit range is derived from the 64-bit reader.
 */
#include "json_access.hpp"

#include <cmath>
#include <limits>

namespace kx::json_access {

using nlohmann::json;

// Searching the object's own map neither inserts a member nor throws, which indexing with at would
// do on a missing name.
const json* find_member(const json& value, std::string_view name) noexcept {
    if (!value.is_object()) return nullptr;
    const auto& object = value.get_ref<const json::object_t&>();
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}

const json* first_present(const json& value, std::string_view name,
                          std::string_view alias) noexcept {
    const json* found = find_member(value, name);
    return found != nullptr ? found : find_member(value, alias);
}

std::optional<std::int64_t> integer_i64(const json* value) noexcept {
    if (value == nullptr) return std::nullopt;
    // Unsigned is tested first because is_number_integer is also true for unsigned values. A
    // magnitude above the int64 maximum, such as 2^63, is refused rather than wrapped to a
    // negative number.
    if (value->is_number_unsigned()) {
        const auto magnitude = value->get_ref<const json::number_unsigned_t&>();
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(magnitude);
    }
    if (value->is_number_integer()) return value->get_ref<const json::number_integer_t&>();
    return std::nullopt;
}

// The range is checked on the 64-bit value, so 2147483648 gives nothing instead of wrapping to
// -2147483648.
std::optional<std::int32_t> integer_i32(const json* value) noexcept {
    const auto wide = integer_i64(value);
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

const std::string* string_of(const json* value) noexcept {
    if (value == nullptr || !value->is_string()) return nullptr;
    return &value->get_ref<const std::string&>();
}

std::optional<bool> bool_of(const json* value) noexcept {
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<double> number_of(const json* value) noexcept {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    // Unsigned comes before integer for the same reason as in integer_i64; integers beyond 2^53
    // may round in the cast.
    if (value->is_number_unsigned()) {
        return static_cast<double>(value->get_ref<const json::number_unsigned_t&>());
    }
    if (value->is_number_integer()) {
        return static_cast<double>(value->get_ref<const json::number_integer_t&>());
    }
    return value->get_ref<const json::number_float_t&>();
}

std::optional<float> finite_float_of(const json* value) noexcept {
    const auto wide = number_of(value);
    // Converting a double beyond the float range is undefined, so such a value counts as the
    // infinity it would round to.
    if (!wide || !(std::fabs(*wide) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*wide);
}

json float_to_json(float value) {
    // JSON has no number for NaN or infinity, so these become null, which finite_float_of reads
    // back as nothing.
    if (!std::isfinite(value)) return nullptr;
    return static_cast<double>(value);
}

bool is_unread(const nlohmann::json* member, bool read) noexcept {
    // A null member counts as not set, so a field written as null never marks lost data.
    return member != nullptr && !member->is_null() && !read;
}

}  // namespace kx::json_access
