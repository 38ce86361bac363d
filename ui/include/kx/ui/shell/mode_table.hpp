// The twenty calculator modes with their input fields: one fixed table that the form, the
// widget, the module list, the combos, the history and the result panel all read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kx/data/records.hpp"

namespace kx {

enum class FieldKind : std::uint8_t {
    Text = 0,          // single-line text field with a placeholder
    MultiLine = 1,     // multi-line text field
    Choice = 2,        // combo box over the field's own choices
    TenthsChoice = 3,  // combo box over TENTHS_CHOICES
};

// One option of a combo box: the label shown and the value written into the slot.
struct Choice {
    std::string_view label;
    std::string_view value;
};

struct FieldSpec {
    std::string_view label;
    std::string_view hint;            // placeholder of an empty text field; never copied
    std::span<const Choice> choices;  // empty for text fields
    InputSlot slot = InputSlot::Birinci;
    FieldKind kind = FieldKind::Text;
};

// What a value of a mode's result measures, which decides the unit it is shown in; the stored
// records keep the plain number.
enum class ValueUnit : std::uint8_t {
    Amount,      // money in the user's currency
    Percent,     // a percentage
    Converted,   // a currency conversion's result: in the currency when lira is converted into
                 // it, else in lira
    Converting,  // the amount a currency conversion starts from: in lira when lira is converted,
                 // else in the currency
};

// A detail line that holds a value of its own unit, which its label alone does not tell.
struct DetailUnit {
    std::string_view label;
    ValueUnit unit;
};

struct ModeSpec {
    std::string_view id;     // exact key: the InputState's key and the text given to the engine
    std::string_view title;  // Turkish title
    std::string_view group;  // sidebar group
    std::span<const FieldSpec> fields;  // in the form's order
    ValueUnit ana_unit;                 // the main value's
    ValueUnit alt_unit;                 // the second value's, when the mode has one
    std::span<const DetailUnit> detail_units{};
};

inline constexpr std::size_t MODE_COUNT = 20;

// "1/10" = "1" ... "10/10" = "10".
extern const std::array<Choice, 10> TENTHS_CHOICES;

// The modes in their fixed order; every mode list shows them in this order.
extern const std::array<ModeSpec, MODE_COUNT> MODE_TABLE;

// The row whose id equals the text byte for byte (case-sensitive, untrimmed), or null.
const ModeSpec* find_mode(std::string_view id) noexcept;

// The distinct groups in order of first appearance: "KDV & Stopaj", "Kâr & Yüzde",
// "Faiz & Zaman", "Diğer", "Faiz & Kredi".
std::vector<std::string_view> list_mode_groups();

// "Birinci", "Ikinci", ... "Secim": the slot's name, used in the ids of the combo boxes.
std::string_view write_input_slot_name(InputSlot slot) noexcept;

// The integer slots that check_int_fields tests, with the label its message names, in order.
struct IntFieldCheck {
    InputSlot slot;
    std::string_view label;
};
inline constexpr std::array<IntFieldCheck, 4> INT_FIELD_CHECKS = {{
    {InputSlot::TevkifatPay, "Tevkifat payı"},
    {InputSlot::Yil, "Yıl"},
    {InputSlot::Ay, "Ay"},
    {InputSlot::Gun, "Gün sayısı"},
}};

}  // namespace kx
