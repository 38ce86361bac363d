// The order in which the two windows' frames take the events that arrived for them: each frame of
// a window takes only what arrived before the oldest event still waiting for the other, so what
// the user did in one window is never acted on before what they did earlier in the other.
#include "sdl/window_events.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace kx::platform {
namespace {

constexpr Uint32 MAIN_ID = 1;
constexpr Uint32 SECOND_ID = 2;
constexpr Uint32 GONE_ID = 9;  // a window that no longer exists

// An event written as "<window>:<what>": window m (main), s (second) or g (gone); what x for the
// window's close request, else one typed letter. "quit" is SDL_QUIT (SIGINT, the last window).
SDL_Event event_of(const std::string& token) {
    SDL_Event event{};
    if (token == "quit") {
        event.type = SDL_QUIT;
        return event;
    }
    const Uint32 id = token[0] == 'm' ? MAIN_ID : token[0] == 's' ? SECOND_ID : GONE_ID;
    if (token[2] == 'x') {
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = id;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
    } else {
        event.type = SDL_TEXTINPUT;
        event.text.windowID = id;
        event.text.text[0] = token[2];
    }
    return event;
}

// The letters of the events, x for a close request.
std::string letters(std::span<const SDL_Event> events) {
    std::string text;
    for (const SDL_Event& event : events)
        text += is_close_request(event) ? 'x' : event.text.text[0];
    return text;
}

// One frame's take of a window's events, of at most limit (0: all it may take, as a frame does
// when none of them must wait for the next frame); the letters it took.
std::string take(WindowEvents& own, const WindowEvents& other, std::size_t limit,
                 bool& close_taken) {
    std::span<const SDL_Event> offered = own.arrived_before(other.oldest_arrival());
    if (limit != 0) offered = offered.first(std::min(limit, offered.size()));
    const std::string taken = letters(offered);
    close_taken = own.drop_taken(offered.size()) || close_taken;
    return taken;
}

TEST(WindowEvents, EachFrameTakesOnlyWhatCameBeforeTheOtherWindowsOldest) {
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> batches;  // one poll of SDL each, in order
        bool second_open;
        std::size_t main_takes_at_most;  // per frame; 0: all it may
        // Per frame of both windows, "<main took>/<second took>", until neither holds any.
        std::vector<std::string> frames;
    } cases[] = {
        {"interleaved arrivals alternate frame by frame",
         {{"s:a", "m:b", "s:c", "m:d"}},
         true,
         0,
         {"/a", "b/c", "d/"}},
        {"up to the other's oldest, not past it",
         {{"m:a", "m:b", "s:c", "m:d"}},
         true,
         0,
         {"ab/c", "d/"}},
        {"what a frame left waiting holds the other window back",
         {{"m:a", "m:b", "s:c"}},
         true,
         1,
         {"a/", "b/c"}},
        {"a close of the program is left behind the batch it came in",
         {{"s:a", "quit", "s:b"}, {"s:c"}},
         true,
         0,
         {"/ab", "x/c"}},
        {"the main window's close request likewise, and only once",
         {{"m:a", "m:x", "s:b"}, {"quit", "m:c"}},
         true,
         0,
         {"a/b", "xc/"}},
        {"the second window's close request is its own, in its order",
         {{"m:a", "s:x", "m:b"}},
         true,
         0,
         {"a/x", "b/"}},
        {"events of a window that is gone are dropped", {{"g:a", "s:b", "m:c"}}, false, 0, {"c/"}},
    };
    for (const auto& c : cases) {
        WindowEvents main;
        WindowEvents second;
        EventRouter router;
        for (const auto& batch : c.batches) {
            for (const std::string& token : batch) {
                router.route(event_of(token), {MAIN_ID, &main},
                             c.second_open ? RoutedWindow{SECOND_ID, &second} : RoutedWindow{});
            }
            router.queue_held_close(main);
        }
        std::vector<std::string> frames;
        bool main_closed = false;
        bool second_closed = false;
        while ((!main.empty() || !second.empty()) && frames.size() < 10) {
            std::string frame = take(main, second, c.main_takes_at_most, main_closed);
            frame += "/" + take(second, main, 0, second_closed);
            frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        // The windows' frames were told of the close requests they took.
        const auto took_close = [&](bool main_side) {
            return std::ranges::any_of(c.frames, [&](const std::string& frame) {
                const std::size_t slash = frame.find('/');
                const std::string side = main_side ? frame.substr(0, slash) : frame.substr(slash);
                return side.find('x') != std::string::npos;
            });
        };
        EXPECT_EQ(main_closed, took_close(true)) << c.what;
        EXPECT_EQ(second_closed, took_close(false)) << c.what;
    }
}

}  // namespace
}  // namespace kx::platform
