#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "kx/platform/process.hpp"
#include "system_error.hpp"

extern char** environ;

namespace kx::platform {
namespace {

// argv for exec: the program's path, then the arguments, then a null pointer; the strings
// live in owned.
std::vector<char*> argument_vector(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments,
                                   std::vector<std::string>& owned) {
    owned.clear();
    owned.push_back(program.string());
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : owned) argv.push_back(text.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

std::uint32_t current_process_id() {
    return static_cast<std::uint32_t>(::getpid());
}

void release_free_heap_memory() {
    (void)::malloc_trim(0);
}

std::expected<std::filesystem::path, OsError> running_executable_path() {
    std::string buffer(256, '\0');
    while (true) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::unexpected(last_os_error());
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::expected<std::filesystem::path, OsError> system_program_path(std::string_view name) {
    return std::filesystem::path("/usr/bin") / std::string(name);
}

std::expected<void, OsError> start_hidden_process(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& working_folder) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t*)>
        actions_guard(&actions, posix_spawn_file_actions_destroy);
    const std::unique_ptr<posix_spawnattr_t, int (*)(posix_spawnattr_t*)> attributes_guard(
        &attributes, posix_spawnattr_destroy);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!working_folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    }
    // Nothing of ours beyond the standard descriptors, close-on-exec or not.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // A session of its own, and no signal blocked by whichever thread of ours starts it.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> owned;
    std::vector<char*> argv = argument_vector(program, arguments, owned);
    pid_t child = 0;
    const int status =
        ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    if (status != 0) return std::unexpected(os_error_from_code(status));
    return {};
}

std::expected<void, OsError> start_command_script(const std::filesystem::path&) {
    return std::unexpected(os_error_from_code(ENOSYS));
}

std::expected<void, OsError> start_after_this_process(const std::filesystem::path& program) {
    constexpr int kWatchedEnd = 3;
    // The watcher waits on a pipe whose only writer is this process: the system closes that
    // end when this process ends, however it ends, and the read returns. The write end is
    // close-on-exec, so no process started later keeps it open.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::unexpected(last_os_error());
    std::vector<std::string> owned;
    std::vector<char*> argv = argument_vector(program, {}, owned);
    const pid_t child = ::fork();
    if (child < 0) {
        const OsError error = last_os_error();
        ::close(ends[0]);
        ::close(ends[1]);
        return std::unexpected(error);
    }
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec: the parent has other threads.
        // The watcher keeps the pipe's read end as descriptor 3 and nothing else above 2, and
        // closes that too before the program starts.
        ::close(ends[1]);
        if (ends[0] != kWatchedEnd) ::dup2(ends[0], kWatchedEnd);
        ::setsid();
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::closefrom(kWatchedEnd + 1);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        char byte;
        while (true) {
            const ssize_t got = ::read(kWatchedEnd, &byte, 1);
            if (got == 0) break;  // this process has ended
            if (got < 0 && errno != EINTR) ::_exit(127);
        }
        ::close(kWatchedEnd);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    ::close(ends[0]);
    // ends[1] stays open for the rest of this process's life on purpose.
    return {};
}

}  // namespace kx::platform
