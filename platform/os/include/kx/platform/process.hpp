// The running process and the processes it starts.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

// The id of the running process.
std::uint32_t current_process_id();

// Hands the heap's wholly free pages back to the system. The allocator keeps what a large,
// short-lived piece of work freed (a font atlas's files and pixels) for later use otherwise.
void release_free_heap_memory();

// The full path of the running executable (/proc/self/exe; GetModuleFileNameW), read afresh.
std::expected<std::filesystem::path, OsError> running_executable_path();

// The path of a program that ships with the system, in the system's own folder
// (GetSystemDirectoryW on Windows, /usr/bin on Linux); name is a plain file name.
std::expected<std::filesystem::path, OsError> system_program_path(std::string_view name);

// Starts program with these arguments in working_folder (empty: the current folder), without a
// console window, its output and error output discarded, its input inherited, and does not wait
// for it. It receives no descriptor or handle of this process beyond those three. On Windows
// the command line is built by the usual quoting rules and the program runs with
// CREATE_NO_WINDOW; on Linux it runs in a session of its own.
std::expected<void, OsError> start_hidden_process(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& working_folder);

// Starts the command script at script (a full path on a drive letter, holding no "%") with the
// system's command interpreter, called by its full path, in the script's folder and otherwise
// as start_hidden_process starts a program. Windows only: on Linux the call fails with ENOSYS.
std::expected<void, OsError> start_command_script(const std::filesystem::path& script);

// Arranges for program (no arguments, started as by start_hidden_process) to start once the
// running process has ended, however it ends. Linux only: on Windows the update script does
// this, and the call fails with ERROR_CALL_NOT_IMPLEMENTED.
std::expected<void, OsError> start_after_this_process(const std::filesystem::path& program);

}  // namespace kx::platform
