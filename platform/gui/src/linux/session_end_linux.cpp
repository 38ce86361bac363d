#include <utility>

#include "sdl/session_end.hpp"

namespace kx::platform {

SessionEndWatch::SessionEndWatch(SDL_Window* window, std::function<void()> on_end)
    : window_(window), on_end_(std::move(on_end)) {}

SessionEndWatch::~SessionEndWatch() = default;

}  // namespace kx::platform
