// Keys sent in one burst, as a keyboard macro tool, a password manager's auto-type or a barcode
// scanner sends them: every key is in the display's queue before SDL reads the first, and SDL on
// X takes a key's release for a repeat wherever a press of the same key follows within 2 ms. The
// releases it leaves out are put back from the display's own records, so the toolkit, fed the
// whole burst before one frame, takes every key and character in the order it was sent.
#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "headless_toolkit.hpp"
#include "sdl/key_release_repair.hpp"
#include "sdl/sdl_input.hpp"

namespace kx::platform {
namespace {

// One key as the display sends it: pressed or released, and the text its press types.
struct SentKey {
    bool press;
    SDL_Scancode code;
    const char* text = "";
};

// Keys sent as xdotool's "key" sends a chord: its keys pressed in order, then released in order.
void chord(std::vector<SentKey>& keys,
           std::initializer_list<std::pair<SDL_Scancode, const char*>> held) {
    for (const auto& [code, text] : held) keys.push_back({true, code, text});
    for (const auto& [code, text] : held) keys.push_back({false, code});
}

std::vector<SentKey> keys_of(
    std::initializer_list<std::initializer_list<std::pair<SDL_Scancode, const char*>>> chords) {
    std::vector<SentKey> keys;
    for (const auto& held : chords) chord(keys, held);
    return keys;
}

constexpr std::pair<SDL_Scancode, const char*> kCtrl{SDL_SCANCODE_LCTRL, ""};
constexpr std::pair<SDL_Scancode, const char*> kShift{SDL_SCANCODE_LSHIFT, ""};
constexpr std::pair<SDL_Scancode, const char*> kOne{SDL_SCANCODE_1, "1"};
constexpr std::pair<SDL_Scancode, const char*> kEight{SDL_SCANCODE_8, "8"};
constexpr std::pair<SDL_Scancode, const char*> kFive{SDL_SCANCODE_5, "5"};
// Letters as they go with Ctrl, which types nothing, and with Shift.
constexpr std::pair<SDL_Scancode, const char*> kA{SDL_SCANCODE_A, ""};
constexpr std::pair<SDL_Scancode, const char*> kC{SDL_SCANCODE_C, ""};
constexpr std::pair<SDL_Scancode, const char*> kK{SDL_SCANCODE_K, "K"};
constexpr std::pair<SDL_Scancode, const char*> kTab{SDL_SCANCODE_TAB, ""};
constexpr std::pair<SDL_Scancode, const char*> kReturn{SDL_SCANCODE_RETURN, ""};
constexpr std::pair<SDL_Scancode, const char*> kBackspace{SDL_SCANCODE_BACKSPACE, ""};

unsigned display_code(SDL_Scancode code) {
    return static_cast<unsigned>(code) + 8;
}

SDL_Event key_event(bool press, SDL_Scancode code, bool repeat) {
    SDL_Event event{};
    event.type = press ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = 1;
    event.key.state = press ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = code;
    // The symbols of a US layout; SDL's own table is empty before its video starts.
    event.key.keysym.sym =
        code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z   ? SDLK_a + (code - SDL_SCANCODE_A)
        : code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9 ? SDLK_1 + (code - SDL_SCANCODE_1)
        : code == SDL_SCANCODE_RETURN                      ? SDLK_RETURN
        : code == SDL_SCANCODE_TAB                         ? SDLK_TAB
        : code == SDL_SCANCODE_BACKSPACE                   ? SDLK_BACKSPACE
                                                           : SDL_SCANCODE_TO_KEYCODE(code);
    return event;
}

SDL_Event text_event(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = 1;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

using Delivered = std::variant<DisplayEvent, SDL_Event>;

// What SDL 2.26 hands on for keys that all wait in the display's queue, sent at one moment: the
// display's record of each, then SDL's events for it, without a release that a later press of
// the same key in the queue makes it take for a repeat, and with that press as a repeat. Text
// goes with each press, held Ctrl or not, as the display's key translation gives it.
std::vector<Delivered> as_sdl_reads_a_burst(const std::vector<SentKey>& keys) {
    std::vector<Delivered> delivered;
    std::vector<bool> held(SDL_NUM_SCANCODES, false);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SentKey& key = keys[i];
        delivered.push_back(
            DisplayEvent{key.press ? DisplayEvent::Kind::Press : DisplayEvent::Kind::Release,
                         display_code(key.code), 1000});
        if (key.press) {
            delivered.push_back(key_event(true, key.code, held[key.code]));
            held[key.code] = true;
            if (*key.text != '\0') delivered.push_back(text_event(key.text));
            continue;
        }
        bool pressed_again = false;
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            pressed_again = pressed_again || (keys[j].press && keys[j].code == key.code);
        }
        if (!pressed_again) {
            delivered.push_back(key_event(false, key.code, false));
            held[key.code] = false;
        }
    }
    return delivered;
}

std::vector<SDL_Event> repaired(const std::vector<Delivered>& delivered, DisplayWatch watch) {
    KeyReleaseRepair repair(watch);
    std::vector<SDL_Event> out;
    for (const Delivered& each : delivered) {
        if (const auto* shown = std::get_if<DisplayEvent>(&each)) {
            repair.take_display_event(*shown, out);
        } else {
            repair.take(std::get<SDL_Event>(each), out);
        }
    }
    return out;
}

// The key events as "+name" for a press ("+name*" for a repeat) and "-name" for a release.
std::vector<std::string> key_story(const std::vector<SDL_Event>& events) {
    std::vector<std::string> story;
    for (const SDL_Event& event : events) {
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) continue;
        std::string line = event.type == SDL_KEYDOWN ? "+" : "-";
        line += SDL_GetScancodeName(event.key.keysym.scancode);
        if (event.key.repeat != 0) line += "*";
        story.push_back(line);
    }
    return story;
}

std::vector<std::string> sent_story(const std::vector<SentKey>& keys) {
    std::vector<std::string> story;
    for (const SentKey& key : keys) {
        story.push_back((key.press ? "+" : "-") + std::string(SDL_GetScancodeName(key.code)));
    }
    return story;
}

const DisplayWatch kRepeatAsPressesAlone{.repeat_sent_as_release_and_press = false};
const DisplayWatch kRepeatAsReleaseAndPress{.repeat_sent_as_release_and_press = true};

TEST(KeyReleaseRepair, EveryReleaseOfABurstIsBackWhereItWasMade) {
    const std::vector<SentKey> bursts[] = {
        keys_of({{kCtrl, kA}, {kOne}, {kEight}, {kCtrl, kShift, kC}}),
        keys_of({{kBackspace}, {kBackspace}, {kReturn}, {kReturn}}),
        keys_of({{kShift, kK}, {kOne}, {kShift, kK}}),
    };
    for (const std::vector<SentKey>& keys : bursts) {
        const std::vector<Delivered> delivered = as_sdl_reads_a_burst(keys);
        EXPECT_EQ(key_story(repaired(delivered, kRepeatAsPressesAlone)), sent_story(keys));
    }
}

TEST(KeyReleaseRepair, AHeldKeysRepeatStaysARepeat) {
    // A display that sends a held key's repeat as a release and a press at the same moment.
    const std::vector<Delivered> held_a = {
        DisplayEvent{DisplayEvent::Kind::Press, display_code(SDL_SCANCODE_A), 1000},
        key_event(true, SDL_SCANCODE_A, false),
        DisplayEvent{DisplayEvent::Kind::Release, display_code(SDL_SCANCODE_A), 1500},
        DisplayEvent{DisplayEvent::Kind::Press, display_code(SDL_SCANCODE_A), 1500},
        key_event(true, SDL_SCANCODE_A, true),
        DisplayEvent{DisplayEvent::Kind::Release, display_code(SDL_SCANCODE_A), 1600},
        key_event(false, SDL_SCANCODE_A, false),
    };
    EXPECT_EQ(key_story(repaired(held_a, kRepeatAsReleaseAndPress)),
              (std::vector<std::string>{"+A", "+A*", "-A"}));
    // Where the display sends a repeat as a press alone, the same pair is a second press.
    EXPECT_EQ(key_story(repaired(held_a, kRepeatAsPressesAlone)),
              (std::vector<std::string>{"+A", "-A", "+A", "-A"}));
}

TEST(KeyReleaseRepair, SdlsOwnLateReleaseOfAKeyReleasedHereIsNotASecondOne) {
    std::vector<Delivered> delivered = as_sdl_reads_a_burst(keys_of({{kCtrl, kA}, {kCtrl, kC}}));
    // The window loses the keyboard before SDL has read the second press: SDL lets go of every key
    // it holds, Ctrl among them, which was released here already.
    delivered.resize(7);
    delivered.push_back(key_event(false, SDL_SCANCODE_LCTRL, false));
    EXPECT_EQ(key_story(repaired(delivered, kRepeatAsPressesAlone)),
              (std::vector<std::string>{"+Left Ctrl", "+A", "-Left Ctrl", "-A"}));
}

// The whole burst arrives before one frame; the runner's frames take it as they take any input,
// into two text fields (the first has the keyboard), with Ctrl+Shift+C and Enter read as the shell
// reads them, from the frame's key presses and modifiers, after the fields took the frame's text.
class KeyBurstInFields : public ::testing::Test {
protected:
    struct Outcome {
        std::string first, second;
        std::optional<std::string> copied;    // the first field at Ctrl+Shift+C
        std::optional<std::string> at_enter;  // the second field at Enter
    };

    // In a toolkit context of its own, without a window, as the runner feeds one.
    static Outcome type_burst(const char* first, const std::vector<SentKey>& keys) {
        const testing::HeadlessToolkit toolkit;
        SdlInput input;
        Outcome outcome;
        char first_field[32] = {};
        char second_field[32] = {};
        SDL_strlcpy(first_field, first, sizeof first_field);
        std::vector<SDL_Event> events = repaired(as_sdl_reads_a_burst(keys), kRepeatAsPressesAlone);
        // The first field has the keyboard before the burst comes; then enough frames for every
        // event and the toolkit's own settling after them.
        const int frames = 2 * static_cast<int>(events.size()) + 4;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame >= 2) {
                const std::size_t taken = input.take_frame_events(events, 1.0f);
                events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken));
            }
            ImGui::NewFrame();
            ImGui::Begin("alanlar");
            if (frame == 0) ImGui::SetKeyboardFocusHere();
            ImGui::InputText("##birinci", first_field, sizeof first_field);
            ImGui::InputText("##ikinci", second_field, sizeof second_field);
            ImGui::End();
            const Modifiers held = input.modifiers();
            for (const KeyPress& press : input.key_presses()) {
                if (press.key == Key::C && held.ctrl && held.shift) outcome.copied = first_field;
                if (press.key == Key::Enter) outcome.at_enter = second_field;
            }
            ImGui::EndFrame();
        }
        outcome.first = first_field;
        outcome.second = second_field;
        return outcome;
    }
};

TEST_F(KeyBurstInFields, EveryKeyAndCharacterTakesEffectInTheOrderItWasSent) {
    const struct {
        const char* what;
        const char* first;  // the first field's text before the burst
        std::vector<SentKey> keys;
        Outcome expected;
    } cases[] = {
        {"select all, two digits, the copy shortcut",
         "5",
         keys_of({{kCtrl, kA}, {kOne}, {kEight}, {kCtrl, kShift, kC}}),
         {"18", "", "18", std::nullopt}},
        {"digits, Tab, digits and Enter",
         "",
         keys_of({{kOne}, {kEight}, {kTab}, {kFive}, {kFive}, {kReturn}}),
         {"18", "55", std::nullopt, "55"}},
        {"Backspace twice between digits",
         "",
         keys_of({{kOne},
                  {kFive},
                  {kEight},
                  {kBackspace},
                  {kBackspace},
                  {kEight},
                  {kCtrl, kShift, kC}}),
         {"18", "", "18", std::nullopt}},
        {"Shift before and after the text, the copy shortcut after it",
         "",
         keys_of({{kShift, kK}, {kOne}, {kShift, kK}, {kCtrl, kShift, kC}}),
         {"K1K", "", "K1K", std::nullopt}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = type_burst(c.first, c.keys);
        EXPECT_EQ(outcome.first, c.expected.first) << c.what;
        EXPECT_EQ(outcome.second, c.expected.second) << c.what;
        EXPECT_EQ(outcome.copied, c.expected.copied) << c.what;
        EXPECT_EQ(outcome.at_enter, c.expected.at_enter) << c.what;
    }
}

}  // namespace
}  // namespace kx::platform
