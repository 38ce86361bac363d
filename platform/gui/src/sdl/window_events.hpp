// The events SDL delivered for one window that no frame has taken yet, each with its place in
// the order in which events arrived for all windows together. A window's frame takes only those
// that arrived before everything still waiting for the other window, so a click or key in one
// window is never acted on before what the user did earlier in the other (typing in the widget,
// then closing the main window or pressing Esc there), and a window's close request comes after
// the input that arrived before it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace kx::platform {

// Arrival numbers: they grow across all windows of the runner.
inline constexpr std::uint64_t NO_ARRIVAL = std::numeric_limits<std::uint64_t>::max();

// SDL_QUIT, or a window's SDL_WINDOWEVENT_CLOSE.
bool is_close_request(const SDL_Event& event);

// The id of the window an event of a window belongs to; 0 for any other event (SDL_QUIT, a
// change of keyboard layout).
Uint32 event_window_id(const SDL_Event& event);

class WindowEvents {
public:
    void add(const SDL_Event& event, std::uint64_t arrival);
    bool empty() const { return events_.empty(); }
    // The arrival of the oldest waiting event; NO_ARRIVAL when none waits.
    std::uint64_t oldest_arrival() const;
    bool holds_close_request() const;
    // The waiting events that arrived before the given arrival, oldest first.
    std::span<const SDL_Event> arrived_before(std::uint64_t arrival) const;
    // Drops the oldest count events, which a frame has taken; true when a close request was
    // among them.
    bool drop_taken(std::size_t count);

private:
    std::vector<SDL_Event> events_;
    std::vector<std::uint64_t> arrivals_;
};

// A window the router hands events to: its SDL id and its waiting events (none: no such window).
struct RoutedWindow {
    Uint32 id = 0;
    WindowEvents* events = nullptr;
};

// Hands the events SDL delivers to the windows they belong to, numbering them in the order they
// arrived for all windows together.
class EventRouter {
public:
    // Adds the event to the waiting events of its window. A close of the program (SDL_QUIT, or
    // the main window's close request) is held back for queue_held_close; the second window's
    // close request is its own event. Events of no window given here are dropped.
    void route(const SDL_Event& event, RoutedWindow main, RoutedWindow second);
    // Holds a close of the program as if one had arrived (the end of the session).
    void hold_close() { close_held_ = true; }
    // Queues a held close behind everything routed so far, unless the main window already
    // holds one. On Windows a close and a session end come as messages the system hands over
    // ahead of input posted before them, so their own place among the events says nothing: the
    // close comes after all that was there to be taken when it was seen.
    void queue_held_close(WindowEvents& main);

private:
    std::uint64_t next_arrival_ = 0;
    bool close_held_ = false;
};

}  // namespace kx::platform
