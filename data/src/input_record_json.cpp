/*
 * Reads and writes the thirteen text slots of an InputState as JSON, using the member names held
 * in slot order in SLOT_KEYS. One templated reader serves both entry points; they differ only in
 * whether slot strings are moved out of the source or copied. The object form needs every slot
 * name present with a string value and ignores unrelated members. The array form needs exactly
 * thirteen strings in slot order. Writing produces the object form with every slot, which the
 * reader accepts back.
 */
#include "input_record_json.hpp"

#include <array>
#include <bitset>
#include <string_view>

#include "kx/data/json_keys.hpp"

namespace kx {

using nlohmann::json;

namespace {

// Member names in slot order.
constexpr std::array<std::string_view, INPUT_SLOT_COUNT> SLOT_KEYS = {
    key::BIRINCI,      key::IKINCI,       key::ORAN, key::EK1, key::EK2, key::EK3,   key::EK4,
    key::TEVKIFAT_PAY, key::TEVKIFAT_KOD, key::YIL,  key::AY,  key::GUN, key::SECIM,
};

// A linear search over the thirteen names; a name not among them gives nothing, so the object
// reader skips that member.
std::optional<std::size_t> slot_index_of(std::string_view name) {
    for (std::size_t i = 0; i < SLOT_KEYS.size(); ++i) {
        if (SLOT_KEYS[i] == name) return i;
    }
    return std::nullopt;
}

// Moves the text out of a value given over, copies it out of a borrowed one.
template <bool Owning, class Json>
std::string text_of(Json& value) {
    if constexpr (Owning) {
        // Moving leaves the source string valid but unspecified, which is why only the rvalue
        // entry point takes this branch.
        return std::move(value.template get_ref<std::string&>());
    } else {
        return value.template get_ref<const std::string&>();
    }
}

// One reader for both the owning and the borrowing entry point; the owning one saves the copies.
template <bool Owning, class Json>
std::optional<InputState> read_input_state(Json& value) {
    InputState state;
    if (value.is_object()) {
        std::bitset<INPUT_SLOT_COUNT> found;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const auto index = slot_index_of(it.key());
            if (!index) continue;
            // A slot name holding a non-string rejects the whole object, while unknown members of
            // any type are ignored.
            if (!it.value().is_string()) return std::nullopt;
            slot_text(state, ALL_INPUT_SLOTS[*index]) = text_of<Owning>(it.value());
            found.set(*index);
        }
        // found marks each slot seen, so an object with twelve of the thirteen names fails here.
        if (!found.all()) return std::nullopt;
        return state;
    }
    if (value.is_array()) {
        if (value.size() != INPUT_SLOT_COUNT) return std::nullopt;
        // All elements are type-checked before any text is taken, so in the owning case no string
        // is moved out of an array that is then refused.
        for (std::size_t i = 0; i < INPUT_SLOT_COUNT; ++i) {
            if (!value[i].is_string()) return std::nullopt;
        }
        for (std::size_t i = 0; i < INPUT_SLOT_COUNT; ++i) {
            slot_text(state, ALL_INPUT_SLOTS[i]) = text_of<Owning>(value[i]);
        }
        return state;
    }
    return std::nullopt;
}

}  // namespace

json input_state_to_json(const InputState& state) {
    json object = json::object();
    for (std::size_t i = 0; i < INPUT_SLOT_COUNT; ++i) {
        object[SLOT_KEYS[i]] = slot_text(state, ALL_INPUT_SLOTS[i]);
    }
    return object;
}

std::optional<InputState> deserialize_input_state(json&& value) {
    return read_input_state<true>(value);
}

std::optional<InputState> input_state_from_json(const json& value) {
    return read_input_state<false>(value);
}

InputState clone_input_state(const InputState& state) {
    return state;
}

std::vector<FieldError> clone_field_errors(const std::vector<FieldError>& errors) {
    return errors;
}

}  // namespace kx
