#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

#include "kx/platform/main_window.hpp"
#include "sdl/session_end.hpp"

namespace kx::platform {
namespace {

constexpr std::array<int, 2> session_end_signals{SIGTERM, SIGHUP};
constexpr Sint32 session_end_code = 0x4B59;

// Set by the handler; a lock-free atomic is safe in a handler.
std::atomic<bool> session_ended{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// What the handler writes to wake the relay. Made once and never closed, so a handler that runs
// late cannot write into a descriptor that has since been reused.
int signal_pipe[2] = {-1, -1};

bool open_signal_pipe() {
    static const bool opened =
        ::pipe2(signal_pipe, O_CLOEXEC) == 0 && ::fcntl(signal_pipe[1], F_SETFL, O_NONBLOCK) == 0;
    return opened;
}

void on_session_end_signal(int) {
    const int saved_errno = errno;
    session_ended = true;
    const char byte = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

// The handler may run on any thread and may take no lock, so SDL cannot be told from there: a
// thread of its own waits for the handler's byte and pushes the event that reaches the runner.
const SessionEndWatch* watching = nullptr;
std::thread relay;
std::atomic<bool> relay_stopping{false};

void relay_session_end() {
    while (!relay_stopping) {
        if (session_ended) {
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            event.user.code = session_end_code;
            // A full queue empties as the runner takes its events.
            while (SDL_PushEvent(&event) < 0 && !relay_stopping) SDL_Delay(10);
            return;
        }
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(signal_pipe[0], bytes, sizeof bytes);
    }
}

void set_handlers(void (*handler)(int),
                  std::array<struct sigaction, session_end_signals.size()>& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Other threads' system calls go on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < session_end_signals.size(); ++i) {
        ::sigaction(session_end_signals[i], &action, &previous[i]);
    }
}

void restore_handlers(const std::array<struct sigaction, session_end_signals.size()>& previous) {
    for (std::size_t i = 0; i < session_end_signals.size(); ++i) {
        ::sigaction(session_end_signals[i], &previous[i], nullptr);
    }
}

// The record and the watch each hold the handler; the first hold forgets an end that came before
// it, so that a watch inside a record still hears of one that came before the watch.
int handler_holds = 0;
bool recording = false;
std::array<struct sigaction, session_end_signals.size()> replaced_by_handler{};

void hold_handler() {
    if (handler_holds++ > 0) return;
    session_ended = false;
    set_handlers(&on_session_end_signal, replaced_by_handler);
}

void release_handler() {
    if (--handler_holds == 0) restore_handlers(replaced_by_handler);
}

// The thread that shows a box and its process, for the box's own process to end with it.
std::atomic<bool> box_shown{false};
pthread_t box_thread{};
pid_t box_parent = 0;
std::array<struct sigaction, session_end_signals.size()> replaced_by_box{};

// Runs in every child just forked. SDL shows its message box from a child whose parent waits for
// it and retries the wait when a signal interrupts it; the box's child goes with the parent.
void end_box_with_parent() {
    if (!box_shown.load() || ::pthread_equal(::pthread_self(), box_thread) == 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the line above took effect.
    if (::getppid() != box_parent) ::_exit(1);
}

}  // namespace

SessionEndWatch::SessionEndWatch(SDL_Window* window, std::function<void()> on_end)
    : window_(window), on_end_(std::move(on_end)) {
    if (watching != nullptr || !open_signal_pipe()) return;
    relay_stopping = false;
    hold_handler();
    try {
        relay = std::thread(relay_session_end);
    } catch (const std::system_error&) {
        // No thread to spare: SIGTERM stays what it was before the watch.
        release_handler();
        return;
    }
    watching = this;
}

SessionEndWatch::~SessionEndWatch() {
    if (watching != this) return;
    release_handler();
    relay_stopping = true;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    relay.join();
    watching = nullptr;
}

bool SessionEndWatch::take_event(const SDL_Event& event) {
    if (event.type != SDL_USEREVENT || event.user.code != session_end_code) return false;
    on_end_();
    return true;
}

SessionEndRecord::SessionEndRecord() {
    if (recording || !open_signal_pipe()) return;
    recording = recording_ = true;
    hold_handler();
}

SessionEndRecord::~SessionEndRecord() {
    if (!recording_) return;
    release_handler();
    recording = false;
}

bool session_has_ended() {
    return recording && session_ended;
}

ProcessEndsWithSession::ProcessEndsWithSession() {
    static const bool fork_watched = ::pthread_atfork(nullptr, nullptr, &end_box_with_parent) == 0;
    (void)fork_watched;
    box_thread = ::pthread_self();
    box_parent = ::getpid();
    box_shown = true;
    set_handlers(SIG_DFL, replaced_by_box);
}

ProcessEndsWithSession::~ProcessEndsWithSession() {
    restore_handlers(replaced_by_box);
    box_shown = false;
}

}  // namespace kx::platform
