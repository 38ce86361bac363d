#include "sdl/window_events.hpp"

#include <algorithm>

namespace kx::platform {

bool is_close_request(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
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

std::span<const SDL_Event> WindowEvents::arrived_before(std::uint64_t arrival) const {
    const auto later = std::ranges::lower_bound(arrivals_, arrival);
    return std::span(events_).first(static_cast<std::size_t>(later - arrivals_.begin()));
}

bool WindowEvents::drop_taken(std::size_t count) {
    const auto end = events_.begin() + static_cast<std::ptrdiff_t>(count);
    const bool close = std::any_of(events_.begin(), end, is_close_request);
    events_.erase(events_.begin(), end);
    arrivals_.erase(arrivals_.begin(), arrivals_.begin() + static_cast<std::ptrdiff_t>(count));
    return close;
}

}  // namespace kx::platform
