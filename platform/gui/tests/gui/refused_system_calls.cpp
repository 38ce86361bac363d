/*
 * Keeps one process-wide refusal and checks it in each linker-wrapped system call. The refusal is
 * read once from KX_TEST_REFUSE on first use, and the kx::test calls replace or clear it.
 * refused() counts the calls of the refused name and says whether this call falls in the refused
 * range. A refused wrapper fails the way the system would: it sets SDL's error, returns E_FAIL, or
 * draws nothing. Any other call goes on to its __real_ symbol. The window wrapper also runs the
 * action from after_next_window once, right after a window is made.
 */
#include "refused_system_calls.hpp"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace kx::test {
namespace {

// Refuses calls of the name call whose count, kept in seen, lies between nth and last inclusive;
// an nth of 0 or less refuses nothing and leaves seen untouched.
struct Refusal {
    std::string call;
    int nth = 0;  // 0: nothing refused
    int last = std::numeric_limits<int>::max();
    int seen = 0;
};

// Splits at the last colon and reads "<n>" or "<n>-<m>" after it; any value it cannot read gives
// an empty Refusal that refuses nothing. For example, "XOpenDisplay:1-3" gives call XOpenDisplay,
// nth 1 and last 3.
Refusal from_environment() {
    Refusal refusal;
    const char* text = std::getenv("KX_TEST_REFUSE");
    if (text == nullptr) return refusal;
    const std::string_view setting(text);
    const auto colon = setting.rfind(':');
    if (colon == std::string_view::npos) return refusal;
    const std::string_view numbers = setting.substr(colon + 1);
    const char* const end = numbers.data() + numbers.size();
    const auto [after_nth, read] = std::from_chars(numbers.data(), end, refusal.nth);
    if (read != std::errc()) return refusal;
    // Anything after the first number other than "-" and a readable second number drops the whole
    // setting, not just the range.
    if (after_nth != end && (*after_nth != '-' ||
                             std::from_chars(after_nth + 1, end, refusal.last).ec != std::errc())) {
        return Refusal{};
    }
    refusal.call = setting.substr(0, colon);
    return refusal;
}

// A function-local static, so the environment is read on the first check or call; later calls
// share and overwrite this one Refusal.
Refusal& current() {
    static Refusal refusal = from_environment();
    return refusal;
}

// Only calls of the refused name are counted, so seen becomes this call's 1-based index. With
// "SDL_CreateWindow:2", the first window sees seen 1 and passes, and the second sees 2 and is
// refused, as is every later one up to last.
bool refused(std::string_view call) {
    Refusal& refusal = current();
    if (refusal.nth <= 0 || refusal.call != call) return false;
    ++refusal.seen;
    return refusal.seen >= refusal.nth && refusal.seen <= refusal.last;
}

std::function<void()>& action_after_next_window() {
    static std::function<void()> action;
    return action;
}

}  // namespace

// Resets seen to 0, so nth and last count from this point and not from the start of the process.
void refuse_calls_from(std::string_view call, int nth, int last) {
    current() = Refusal{std::string(call), nth, last, 0};
}

void allow_all_calls() {
    current() = Refusal{};
}

// With nothing refused, refused() returns before counting, so after allow_all_calls this stays 0.
int calls_seen() {
    return current().seen;
}

void after_next_window(std::function<void()> action) {
    action_after_next_window() = std::move(action);
}

}  // namespace kx::test

using kx::test::refused;

extern "C" {

SDL_Window* __real_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
// A refused window returns before the pending action, which then waits for the next window that is
// made.
SDL_Window* __wrap_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    if (refused("SDL_CreateWindow")) {
        SDL_SetError("the test refused the window");
        return nullptr;
    }
    SDL_Window* const window = __real_SDL_CreateWindow(title, x, y, w, h, flags);
    if (window != nullptr) {
        // exchange empties the slot before the action runs, so the action runs at most once, even
        // if it makes another window itself.
        if (const auto action = std::exchange(kx::test::action_after_next_window(), nullptr)) {
            action();
        }
    }
    return window;
}

SDL_GLContext __real_SDL_GL_CreateContext(SDL_Window* window);
SDL_GLContext __wrap_SDL_GL_CreateContext(SDL_Window* window) {
    if (refused("SDL_GL_CreateContext")) {
        SDL_SetError("the test refused the OpenGL context");
        return nullptr;
    }
    return __real_SDL_GL_CreateContext(window);
}

}  // extern "C"

#ifdef _WIN32

#include "windows/d3d12_library.hpp"

namespace {

PFN_D3D12_CREATE_DEVICE real_create_device = nullptr;

HRESULT WINAPI refusable_create_device(IUnknown* adapter, D3D_FEATURE_LEVEL level, REFIID id,
                                       void** device) {
    if (refused("D3D12CreateDevice")) return E_FAIL;
    return real_create_device(adapter, level, id, device);
}

}  // namespace

// kx::platform::d3d12_functions(): the renderer finds D3D12CreateDevice there.
extern "C" const kx::platform::D3D12Functions& __real__ZN2kx8platform15d3d12_functionsEv();
// Returns a static copy of the real function table with create_device swapped for the refusable
// one. The real pointer is kept for forwarding, and the copy is refreshed on every call.
extern "C" const kx::platform::D3D12Functions& __wrap__ZN2kx8platform15d3d12_functionsEv() {
    static kx::platform::D3D12Functions functions;
    functions = __real__ZN2kx8platform15d3d12_functionsEv();
    real_create_device = functions.create_device;
    functions.create_device = refusable_create_device;
    return functions;
}

#else

#include <vulkan/vulkan.h>
// After Vulkan's own header, whose types it then takes.
#include <SDL_vulkan.h>

extern "C" {

int __real_SDL_InitSubSystem(Uint32 flags);
int __wrap_SDL_InitSubSystem(Uint32 flags) {
    // Short-circuit order means only a start of video while video is not yet running reaches
    // refused() and counts as an XOpenDisplay; other subsystem starts are never counted.
    if ((flags & SDL_INIT_VIDEO) == 0 || SDL_WasInit(SDL_INIT_VIDEO) != 0 ||
        !refused("XOpenDisplay")) {
        return __real_SDL_InitSubSystem(flags);
    }
    // SDL's X11 driver opens the display DISPLAY names; with none named its connection fails
    // where the refused one would.
    const char* named = std::getenv("DISPLAY");
    const std::optional<std::string> display =
        named != nullptr ? std::optional<std::string>(named) : std::nullopt;
    unsetenv("DISPLAY");
    const int started = __real_SDL_InitSubSystem(flags);
    // DISPLAY is put back only when it was set before; when it was unset, it stays unset.
    if (display) setenv("DISPLAY", display->c_str(), 1);
    return started;
}

SDL_bool __real_SDL_Vulkan_CreateSurface(SDL_Window* window, VkInstance instance,
                                         VkSurfaceKHR* surface);
SDL_bool __wrap_SDL_Vulkan_CreateSurface(SDL_Window* window, VkInstance instance,
                                         VkSurfaceKHR* surface) {
    if (refused("SDL_Vulkan_CreateSurface")) {
        SDL_SetError("the test refused the Vulkan surface");
        return SDL_FALSE;
    }
    return __real_SDL_Vulkan_CreateSurface(window, instance, surface);
}

void __real_vkCmdDrawIndexed(VkCommandBuffer commands, uint32_t indices, uint32_t instances,
                             uint32_t first_index, int32_t vertex_offset, uint32_t first_instance);
void __wrap_vkCmdDrawIndexed(VkCommandBuffer commands, uint32_t indices, uint32_t instances,
                             uint32_t first_index, int32_t vertex_offset, uint32_t first_instance) {
    // A refused draw records nothing into the command buffer.
    if (refused("vkCmdDrawIndexed")) return;
    __real_vkCmdDrawIndexed(commands, indices, instances, first_index, vertex_offset,
                            first_instance);
}

}  // extern "C"

#endif
