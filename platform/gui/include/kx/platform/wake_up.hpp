// Waking the main window's runner from another thread, so a result a worker leaves for the
// interface is drawn at once instead of after the runner's idle wait.
#pragma once

namespace kx::platform {

// Asks the runner for one more frame as soon as it can. Callable from any thread at any time;
// calls that come before the frame has started are served by that one frame. Does nothing
// while no main window runs. A plain function, so ui/ can hand it to code that must not see
// GUI headers as a std::function<void()>.
void wake_up_main_window() noexcept;

}  // namespace kx::platform
