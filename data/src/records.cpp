/*
 * Maps each input slot to the matching string member of an input state, so callers can read or
 * edit a field chosen at run time. Both overloads share the single switch in the const version.
 */
#include "kx/data/records.hpp"

namespace kx {

std::string& slot_text(InputState& state, InputSlot slot) noexcept {
    // The const overload holds the only slot-to-member mapping. Casting its result back to a
    // mutable reference is well defined here because this overload only receives a non-const
    // state.
    return const_cast<std::string&>(slot_text(static_cast<const InputState&>(state), slot));
}

const std::string& slot_text(const InputState& state, InputSlot slot) noexcept {
    switch (slot) {
        case InputSlot::Birinci:
            return state.birinci;
        case InputSlot::Ikinci:
            return state.ikinci;
        case InputSlot::Oran:
            return state.oran;
        case InputSlot::Ek1:
            return state.ek1;
        case InputSlot::Ek2:
            return state.ek2;
        case InputSlot::Ek3:
            return state.ek3;
        case InputSlot::Ek4:
            return state.ek4;
        case InputSlot::TevkifatPay:
            return state.tevkifat_pay;
        case InputSlot::TevkifatKod:
            return state.tevkifat_kod;
        case InputSlot::Yil:
            return state.yil;
        case InputSlot::Ay:
            return state.ay;
        case InputSlot::Gun:
            return state.gun;
        case InputSlot::Secim:
            return state.secim;
    }
    return state.secim;  // unreachable for a valid slot
}

}  // namespace kx
