// Input that piles up between two frames, as on a busy machine, taken frame by frame in a toolkit
// context without a window.
#include "sdl/sdl_input.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "headless_toolkit.hpp"

namespace kx::platform {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    // The key's symbol as a US layout gives it; SDL's own table is empty before its video starts.
    event.key.keysym.sym = code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z
                               ? SDLK_a + (code - SDL_SCANCODE_A)
                           : code == SDL_SCANCODE_RETURN ? SDLK_RETURN
                                                         : SDL_SCANCODE_TO_KEYCODE(code);
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event wheel() {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 1.0f;
    return event;
}

SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// A letter as a keyboard types it: key down, its text, key up.
void type_letters(std::vector<SDL_Event>& events, const std::string& letters) {
    for (const char letter : letters) {
        const auto code = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'a'));
        const char one[2] = {letter, '\0'};
        events.push_back(key(SDL_KEYDOWN, code));
        events.push_back(text(one));
        events.push_back(key(SDL_KEYUP, code));
    }
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { input_.emplace(); }

    // Takes one frame's events off the front, as the runner does; gives how many.
    std::size_t take(std::vector<SDL_Event>& events, float zoom = 1.0f) {
        const std::size_t taken = input_->take_frame_events(events, zoom);
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken));
        return taken;
    }

    // The number of events each frame takes until none are left.
    std::vector<std::size_t> frame_sizes(std::vector<SDL_Event> events) {
        std::vector<std::size_t> sizes;
        while (!events.empty()) {
            sizes.push_back(take(events));
            ImGui::NewFrame();
            ImGui::EndFrame();
        }
        return sizes;
    }

    testing::HeadlessToolkit toolkit_;
    std::optional<SdlInput> input_;
};

TEST_F(SdlInputTest, EachFrameTakesInputUpToTheFirstEventThatDependsOnAnEarlierOne) {
    const SDL_Event down = button(SDL_MOUSEBUTTONDOWN, 10, 10);
    const SDL_Event up = button(SDL_MOUSEBUTTONUP, 10, 10);
    const SDL_Event ctrl_down = key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    const SDL_Event ctrl_up = key(SDL_KEYUP, SDL_SCANCODE_LCTRL);
    const SDL_Event k_down = key(SDL_KEYDOWN, SDL_SCANCODE_K, KMOD_LCTRL);
    const SDL_Event k_up = key(SDL_KEYUP, SDL_SCANCODE_K, KMOD_LCTRL);
    const SDL_Event leave = window_event(SDL_WINDOWEVENT_LEAVE);
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::size_t> frames;
    } cases[] = {
        {"a click's release", {down, up}, {1, 1}},
        {"moves before a click, the move after it",
         {motion(1, 1), motion(5, 5), down, up, motion(50, 50)},
         {3, 1, 1}},
        {"the pointer leaving after a click", {down, up, leave}, {1, 1, 1}},
        {"a chord's presses, then its releases", {ctrl_down, k_down, k_up, ctrl_up}, {2, 2}},
        {"a modifier's change after a key's press", {k_down, ctrl_up, ctrl_down}, {1, 1, 1}},
        {"a letter's text after its key, its release after the text",
         {k_down, text("k"), k_up},
         {1, 1, 1}},
        {"a click after typing", {text("1"), down}, {1, 1}},
        {"wheel steps and window changes",
         {wheel(), wheel(), window_event(SDL_WINDOWEVENT_MOVED)},
         {3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frame_sizes(c.events), c.frames) << c.what;
    }
}

TEST_F(SdlInputTest, ClickSeenDownForAFrameUpTheNextAndTheChordAfterIt) {
    std::vector<SDL_Event> events = {button(SDL_MOUSEBUTTONDOWN, 30, 40),
                                     button(SDL_MOUSEBUTTONUP, 30, 40),
                                     key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL),
                                     key(SDL_KEYDOWN, SDL_SCANCODE_K, KMOD_LCTRL)};
    ImGuiIO& io = ImGui::GetIO();
    take(events, 2.0f);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 15.0f);
    EXPECT_EQ(io.MousePos.y, 20.0f);

    take(events, 2.0f);
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_TRUE(input_->key_presses().empty());

    take(events, 2.0f);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(input_->key_presses().size(), 2u);
    EXPECT_EQ(input_->key_presses()[1].key, Key::K);
    EXPECT_TRUE(input_->key_presses()[1].modifiers.ctrl);
    EXPECT_TRUE(input_->modifiers().ctrl);
    EXPECT_TRUE(io.KeyCtrl);
}

// A shortcut that opens a text field, the text typed for it and Enter, all before the program
// drew the next frame: the field gets the whole text and Enter sees it. The shortcut is read as
// the shell reads it, from the frame's modifier state: Ctrl may have come in a frame of its own,
// and go up before K does, as a quick hand (or xdotool's ctrl+k) lets go of the chord.
TEST_F(SdlInputTest, TextTypedAfterAShortcutReachesTheFieldItOpensBeforeEnter) {
    const SDL_Event ctrl_down = key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    const SDL_Event ctrl_up = key(SDL_KEYUP, SDL_SCANCODE_LCTRL);
    const SDL_Event k_down = key(SDL_KEYDOWN, SDL_SCANCODE_K, KMOD_LCTRL);
    const struct {
        const char* what;
        std::vector<SDL_Event> before;  // taken by the frames before the rest arrives
        std::vector<SDL_Event> chord;   // what follows, then the text and Enter
    } cases[] = {
        {"the whole chord at once",
         {},
         {ctrl_down, k_down, key(SDL_KEYUP, SDL_SCANCODE_K), ctrl_up}},
        {"Ctrl in a frame of its own, released before K",
         {ctrl_down},
         {k_down, ctrl_up, key(SDL_KEYUP, SDL_SCANCODE_K)}},
        {"Ctrl in a frame of its own, released after K",
         {ctrl_down},
         {k_down, key(SDL_KEYUP, SDL_SCANCODE_K, KMOD_LCTRL), ctrl_up}},
    };
    for (const auto& c : cases) {
        std::vector<SDL_Event> events = c.before;
        std::vector<SDL_Event> rest = c.chord;
        type_letters(rest, "acik");
        rest.push_back(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
        rest.push_back(key(SDL_KEYUP, SDL_SCANCODE_RETURN));

        bool open = false;
        bool focus = false;
        char query[32] = {};
        std::optional<std::string> at_enter;
        while (!events.empty() || !rest.empty()) {
            if (events.empty()) events = std::exchange(rest, {});
            take(events);
            ImGui::NewFrame();
            for (const KeyPress& press : input_->key_presses()) {
                if (press.key == Key::K && input_->modifiers().ctrl) open = focus = true;
                if (press.key == Key::Enter) at_enter = query;
            }
            if (open) {
                ImGui::Begin(c.what);  // a field of its own for each case
                if (focus) ImGui::SetKeyboardFocusHere();
                focus = false;
                ImGui::InputText("##query", query, sizeof query);
                ImGui::End();
            }
            ImGui::EndFrame();
        }
        EXPECT_TRUE(open) << c.what;
        EXPECT_EQ(at_enter, "acik") << c.what;
    }
}

}  // namespace
}  // namespace kx::platform
