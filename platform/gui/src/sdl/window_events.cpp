/*
 * Sorts SDL events into per-window queues, numbering each from one counter shared by both windows
 * so that frames can take them in the order they came. WindowEvents keeps events and their numbers
 * in two parallel vectors that add and drop_taken always change together. EventRouter holds a
 * program close back, and queue_held_close later adds it as one SDL_QUIT at the end of the main
 * window's queue.
 */
#include "sdl/window_events.hpp"

#include <algorithm>
#include <utility>

namespace kx::platform {

bool is_close_request(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Types not listed here, SDL_QUIT among them, give 0, and route then treats the event as belonging
// to no window.
Uint32 event_window_id(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID;
        case SDL_TEXTINPUT:
            return event.text.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID;
        default:
            return 0;
    }
}

void WindowEvents::add(const SDL_Event& event, std::uint64_t arrival) {
    events_.push_back(event);
    arrivals_.push_back(arrival);
}

std::uint64_t WindowEvents::oldest_arrival() const {
    return arrivals_.empty() ? NO_ARRIVAL : arrivals_.front();
}

bool WindowEvents::holds_close_request() const {
    return std::ranges::any_of(events_, is_close_request);
}

// lower_bound works because numbers are added in growing order. With arrivals 3, 5 and 9 and an
// arrival of 6, the first two events are returned.
std::span<const SDL_Event> WindowEvents::arrived_before(std::uint64_t arrival) const {
    const auto later = std::ranges::lower_bound(arrivals_, arrival);
    return std::span(events_).first(static_cast<std::size_t>(later - arrivals_.begin()));
}

// count must not exceed the number of waiting events. The close check runs before erase, which
// removes the events it reads.
bool WindowEvents::drop_taken(std::size_t count) {
    const auto end = events_.begin() + static_cast<std::ptrdiff_t>(count);
    const bool close = std::any_of(events_.begin(), end, is_close_request);
    events_.erase(events_.begin(), end);
    arrivals_.erase(arrivals_.begin(), arrivals_.begin() + static_cast<std::ptrdiff_t>(count));
    return close;
}

void EventRouter::route(const SDL_Event& event, RoutedWindow main, RoutedWindow second) {
    const Uint32 id = event_window_id(event);
    const bool of_main = id != 0 && id == main.id;
    // SDL_QUIT is matched by its type because its window id is 0. The main window's close is only
    // flagged here, so queue_held_close can put it after the input routed with it.
    if (event.type == SDL_QUIT || (of_main && is_close_request(event))) {
        close_held_ = true;
    } else if (of_main) {
        main.events->add(event, next_arrival_++);
    } else if (id != 0 && id == second.id && second.events != nullptr) {
        second.events->add(event, next_arrival_++);
    }
}

void EventRouter::queue_held_close(WindowEvents& main) {
    // exchange clears the hold even when the main window already holds a close, so one held close
    // is queued at most once.
    if (!std::exchange(close_held_, false) || main.holds_close_request()) return;
    SDL_Event close{};
    close.type = SDL_QUIT;
    main.add(close, next_arrival_++);
}

}  // namespace kx::platform
