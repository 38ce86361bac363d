// Keys as the frame sees them: the key-down events of one frame, in the order they arrived.
#pragma once

#include <cstdint>

namespace kx::platform {

// The keys the program reacts to by itself; every other key is Other. Letters follow the
// keyboard layout (the key that types "k" is K), not the physical position.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Space,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Other,
};

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// One key-down event; auto-repeats of a held key count as presses too.
struct KeyPress {
    Key key = Key::Other;
    Modifiers modifiers;
    bool repeat = false;
};

}  // namespace kx::platform
