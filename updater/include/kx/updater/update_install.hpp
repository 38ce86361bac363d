// Downloading, verifying and installing a release found by the update check.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kx/updater/sha256_text.hpp"
#include "kx/updater/update_slots.hpp"

namespace kx {

// The largest accepted archive (by Content-Length and by the bytes read) and the largest
// accepted executable inside it: 64 MiB.
inline constexpr std::uint64_t MAX_UPDATE_BYTES = 67'108'864;

// True when both digests hold the same 32 bytes. Looks at every byte whatever it finds, so the
// time taken says nothing about where two digests differ.
bool digest_equals(const Sha256Digest& a, const Sha256Digest& b) noexcept;

// True when the digest text reads as a SHA-256 digest and the SHA-256 of bytes equals it.
bool sha256_matches(std::string_view bytes, std::string_view digest_text);

// The text of the Windows update script, plain ASCII lines each ending in CR LF. The script
// waits about two seconds, asks process pid to end and waits while a process of that id runs
// the program image_name (the running executable's file name), 25 rounds at most of a look at
// the process list and a pause of a second, about 30 seconds; then it moves "kx-yeni.exe" from
// its own folder over exe_name there, trying again for about 10 seconds while the move fails,
// and starts the new program. When the process does not end in time it removes "kx-yeni.exe"
// and starts nothing, as the program still runs; when the move keeps failing it removes
// "kx-yeni.exe" and starts the program in place. It always deletes itself. Each step, with the
// rounds waited (BEKLEME_TUR) and every try of the move, is appended to
// %TEMP%\kx-guncelle.log. ping, taskkill, tasklist and find are called by their full paths in
// system_folder (the Windows system folder, without a trailing backslash), so a program of the
// same name in the executable's folder or on PATH is never run. The caller has checked
// image_name, exe_name and system_folder for characters the interpreter treats specially.
std::string format_update_script(std::uint32_t pid, std::string_view image_name,
                                 std::string_view exe_name, std::string_view system_folder);

// Downloads the release's archive, checks its size and SHA-256 digest before anything else,
// takes the one executable out of it and starts the replacement of the running program: on
// Windows through the update script, on Linux by renaming the new binary over the running one
// and arranging for it to start once this process has ended. First removes the copies that
// earlier attempts staged. Blocks for the download, ten minutes at most; a failure comes back
// with its reason in the outcome.
InstallOutcome install_update(const UpdateInfo& info);

// Thread body: install_update, then the outcome into the claimed slot, exactly once, then
// wake_up (when given) so the interface handles the outcome at once.
void run_update_install(UpdateInfo info, InstallClaim claim,
                        std::function<void()> wake_up = {}) noexcept;

}  // namespace kx
