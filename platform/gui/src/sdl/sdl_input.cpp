/*
 * Translates SDL events for one window into the state of the current toolkit context, one frame's
 * worth at a time. take_frame_events passes events to handle until waits_for_next_frame finds one
 * whose meaning depends on a change already made in this frame. set_key and set_button write the
 * toolkit's state and also record each change in changes_, which that check reads and which is
 * reset on every call. Each key-down is also kept as a KeyPress, together with the modifiers held
 * at that moment, for the frame's shortcuts. The constructor installs everything into whichever
 * context is current, so it must be built while its window's context is current.
 */
#include "sdl/sdl_input.hpp"

#include <imgui.h>

#include <cfloat>

namespace kx::platform {
namespace {

// Letters and digits are mapped by offset, which requires Key::A onward and Key::Num0 onward to
// follow SDL's keycode order. For example, SDLK_c minus SDLK_a is 2, which gives Key::A plus 2.
Key translate_key(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    // Keypad 0 lies outside the KP_1 to KP_9 range, so it is handled in the switch instead; both
    // keypad and top-row digits end up as Num keys.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
    }
    switch (code) {
        case SDLK_KP_0:
            return Key::Num0;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        default:
            return Key::Other;
    }
}

// SDL returns a newly allocated copy that must be released with SDL_free. It is kept in clipboard_
// so the pointer handed to the toolkit stays valid until the next read or until the destructor
// frees it.
const char* get_clipboard(void* user_data) {
    char*& stored = *static_cast<char**>(user_data);
    if (stored != nullptr) SDL_free(stored);
    stored = SDL_GetClipboardText();
    return stored;
}

void set_clipboard(void*, const char* text) {
    SDL_SetClipboardText(text);
}

// The toolkit's index of an SDL mouse button, -1 for a button it does not know.
int toolkit_button(Uint8 button) {
    // Indices 0 to 4 match the five entries of FrameChanges::buttons and the toolkit's mouse
    // button slots.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

bool known_key(SDL_Scancode code) {
    // The extra bound of 512 keeps indices inside the toolkit's KeysDown array, while
    // SDL_NUM_SCANCODES bounds changes_.keys.
    return code >= 0 && code < SDL_NUM_SCANCODES && code < 512;
}

// These are the keys that never set other_key_down; the GUI keys count as modifiers here even
// though Modifiers leaves them out.
bool modifier_key(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInput::SdlInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
    io.BackendPlatformName = "kestrane_sdl2";
    // KeysDown is indexed by scancode in set_key, so the toolkit's named keys are mapped to
    // scancodes to match.
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
    // Esc is the program's own shortcut; a text field that saw it would throw its text away.
    io.KeyMap[ImGuiKey_Escape] = -1;
    io.SetClipboardTextFn = set_clipboard;
    io.GetClipboardTextFn = get_clipboard;
    // The address of clipboard_ is passed so that get_clipboard can own and replace the buffer it
    // returns.
    io.ClipboardUserData = &clipboard_;

    // Entries are indexed by the toolkit's cursor ids. Any creation that fails leaves a null,
    // which update_cursor replaces with the arrow.
    cursors_[ImGuiMouseCursor_Arrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[ImGuiMouseCursor_TextInput] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    cursors_[ImGuiMouseCursor_ResizeAll] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
    cursors_[ImGuiMouseCursor_ResizeNS] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
    cursors_[ImGuiMouseCursor_ResizeEW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
    cursors_[ImGuiMouseCursor_ResizeNESW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENESW);
    cursors_[ImGuiMouseCursor_ResizeNWSE] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENWSE);
    cursors_[ImGuiMouseCursor_Hand] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    cursors_[ImGuiMouseCursor_NotAllowed] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO);
}

SdlInput::~SdlInput() {
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor != nullptr) SDL_FreeCursor(cursor);
    }
    if (clipboard_ != nullptr) SDL_free(clipboard_);
}

std::size_t SdlInput::take_frame_events(std::span<const SDL_Event> events, float zoom) {
    // The record starts empty on each call, so waits_for_next_frame judges only this frame's
    // events.
    presses_.clear();
    changes_ = {};
    std::size_t taken = 0;
    // The first event is always taken, so every call makes progress. With a key-down of A followed
    // by a key-up of A, the call takes one event and the key-up waits, because keys[A] has been
    // seen.
    while (taken < events.size() && (taken == 0 || !waits_for_next_frame(events[taken]))) {
        handle(events[taken], zoom);
        ++taken;
    }
    // The modifiers are read from KeysDown as the taken events left them at the end of the frame,
    // not from SDL's own modifier state.
    const Modifiers held = modifiers();
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = held.ctrl;
    io.KeyShift = held.shift;
    io.KeyAlt = held.alt;
    io.KeySuper = io.KeysDown[SDL_SCANCODE_LGUI] || io.KeysDown[SDL_SCANCODE_RGUI];
    return taken;
}

// The toolkit sees one state per frame, so a second change of the same key or button would
// undo the first unseen; a modifier that goes up or down after another key's press would change
// what that press meant, as the frame's modifiers are those held at its end (Ctrl let go before
// K in a quick Ctrl+K); text belongs after the keys that came before it (a shortcut may open the
// field it is meant for) and before those after it (Enter acts on what was typed); a pointer
// that moves or leaves after a click would move the click.
bool SdlInput::waits_for_next_frame(const SDL_Event& event) const {
    const FrameChanges& seen = changes_;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode code = event.key.keysym.scancode;
            // Ctrl down, K down, Ctrl up: the Ctrl release waits because other_key_down is set, so
            // this frame still sees Ctrl+K.
            return (known_key(code) && seen.keys[code]) ||
                   (modifier_key(code) && seen.other_key_down) || seen.text || seen.any_button;
        }
        case SDL_TEXTINPUT:
            return seen.any_key || seen.any_button;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return seen.any_button;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = toolkit_button(event.button.button);
            return (button >= 0 && seen.buttons[button]) || seen.any_key || seen.text || seen.wheel;
        }
        case SDL_WINDOWEVENT:
            // Leaving or losing focus changes pointer position or key state, so it waits until
            // earlier keys, buttons or text have had their own frame.
            return (event.window.event == SDL_WINDOWEVENT_LEAVE ||
                    event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) &&
                   (seen.any_key || seen.any_button || seen.text);
        default:
            return false;
    }
}

void SdlInput::set_key(SDL_Scancode code, bool down) {
    // An unknown scancode changes no state, yet handle still records a KeyPress for it, translated
    // from its keycode.
    if (!known_key(code)) return;
    ImGui::GetIO().KeysDown[code] = down;
    changes_.keys[code] = true;
    changes_.any_key = true;
    if (down && !modifier_key(code)) changes_.other_key_down = true;
}

void SdlInput::set_button(int button, bool down) {
    // A button the toolkit does not know is dropped entirely, though handle has already moved the
    // pointer to where it was pressed.
    if (button < 0) return;
    ImGui::GetIO().MouseDown[button] = down;
    changes_.buttons[button] = true;
    changes_.any_button = true;
}

void SdlInput::handle(const SDL_Event& event, float zoom) {
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            set_key(event.key.keysym.scancode, down);
            // The modifiers as the keys taken so far left them, not SDL's own count of them,
            // which may still hold a modifier whose release it took for a repeat.
            if (down) {
                // The press is named by keycode, which follows the keyboard layout, while state is
                // kept by scancode.
                presses_.push_back(
                    {translate_key(event.key.keysym.sym), modifiers(), event.key.repeat != 0});
            }
            break;
        }
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(event.text.text);
            changes_.text = true;
            break;
        case SDL_MOUSEMOTION:
            // SDL reports window pixels, and dividing by the zoom gives toolkit points, as
            // DisplaySize does in begin_frame.
            io.MousePos = ImVec2(static_cast<float>(event.motion.x) / zoom,
                                 static_cast<float>(event.motion.y) / zoom);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            io.MousePos = ImVec2(static_cast<float>(event.button.x) / zoom,
                                 static_cast<float>(event.button.y) / zoom);
            set_button(toolkit_button(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // Wheel amounts add up, so several wheel events taken in one frame combine; the
            // horizontal amount is added with its sign reversed.
            io.MouseWheel += event.wheel.preciseY;
            io.MouseWheelH -= event.wheel.preciseX;
            changes_.wheel = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // The toolkit treats -FLT_MAX as meaning there is no mouse position.
                io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                io.AddFocusEvent(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                io.AddFocusEvent(false);
            }
            break;
        default:
            break;
    }
}

Modifiers SdlInput::modifiers() const noexcept {
    const ImGuiIO& io = ImGui::GetIO();
    return {io.KeysDown[SDL_SCANCODE_LCTRL] || io.KeysDown[SDL_SCANCODE_RCTRL],
            io.KeysDown[SDL_SCANCODE_LSHIFT] || io.KeysDown[SDL_SCANCODE_RSHIFT],
            io.KeysDown[SDL_SCANCODE_LALT] || io.KeysDown[SDL_SCANCODE_RALT]};
}

// shown_cursor_ starts at -2, which matches neither ImGuiMouseCursor_None (-1) nor any real
// cursor, so the first call always applies a cursor.
void SdlInput::update_cursor() {
    const int wanted =
        ImGui::GetIO().MouseDrawCursor ? ImGuiMouseCursor_None : ImGui::GetMouseCursor();
    if (wanted == shown_cursor_) return;
    shown_cursor_ = wanted;
    if (wanted == ImGuiMouseCursor_None) {
        SDL_ShowCursor(SDL_FALSE);
        return;
    }
    // A cursor id outside the table, or one whose creation failed, falls back to the arrow.
    SDL_Cursor* cursor =
        wanted >= 0 && wanted < static_cast<int>(cursors_.size()) ? cursors_[wanted] : nullptr;
    SDL_SetCursor(cursor != nullptr ? cursor : cursors_[ImGuiMouseCursor_Arrow]);
    SDL_ShowCursor(SDL_TRUE);
}

}  // namespace kx::platform
