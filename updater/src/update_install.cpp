#include "kx/updater/update_install.hpp"

#include <utility>

#include "executable_name.hpp"
#include "install_steps.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/sha256.hpp"
#include "kx/platform/staging_files.hpp"
#include "update_archive.hpp"
#include "update_download.hpp"

namespace kx {
namespace {

// The running executable's file name when it satisfies the name rule of this system.
std::optional<std::string> running_executable_name() {
    const auto path = platform::running_executable_path();
    if (!path || !path->has_filename()) return std::nullopt;
    std::string name;
    try {
        const std::u8string utf8 = path->filename().u8string();
        name.assign(utf8.begin(), utf8.end());
    } catch (const std::exception&) {
        return std::nullopt;  // not convertible, so certainly not plain ASCII
    }
    if (!is_safe_executable_name(name, required_executable_suffix())) return std::nullopt;
    return name;
}

// Writes the verified program into a new private folder of the temporary folder; the path of
// the copy, which the UI may start when the rest of the install fails.
std::optional<std::filesystem::path> stage_copy(const std::string& program) {
    const auto temporary = platform::temporary_folder();
    if (!temporary) return std::nullopt;
    const auto folder = platform::create_private_folder(*temporary, "kx-guncelle-");
    if (!folder) return std::nullopt;
    const std::filesystem::path copy = *folder / std::string(staged_copy_name());
    if (!platform::write_new_program_file(copy, program)) return std::nullopt;
    return copy;
}

}  // namespace

bool digest_equals(const Sha256Digest& a, const Sha256Digest& b) noexcept {
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned>(a[i] ^ b[i]);
    return difference == 0;
}

bool sha256_matches(std::string_view bytes, std::string_view digest_text) {
    const auto expected = parse_sha256_text(digest_text);
    if (!expected) return false;
    const auto actual = platform::sha256(bytes);
    return actual && digest_equals(*actual, *expected);
}

InstallOutcome install_update(const UpdateInfo& info) {
    InstallOutcome outcome;
    const auto archive = download_verified_archive(info);
    if (!archive) return outcome;
    // The name is checked before the archive is read, as on Linux it picks the entry.
    const auto running_name = running_executable_name();
    if (!running_name) return outcome;
    const auto program = take_update_executable(*archive, [&](std::string_view entry) {
        return is_update_candidate(entry, *running_name);
    });
    if (!program) return outcome;

    outcome.staged_copy = stage_copy(*program);
    if (!outcome.staged_copy) return outcome;
    const auto executable = platform::running_executable_path();
    if (!executable || !executable->has_parent_path()) return outcome;
    outcome.restart_pending =
        put_new_executable_in_place(*program, executable->parent_path(), *running_name);
    if (outcome.restart_pending) {
        // The copy only serves a failed install; the replacement no longer needs it.
        const std::filesystem::path copy = *std::exchange(outcome.staged_copy, std::nullopt);
        if (platform::delete_file(copy)) (void)platform::remove_empty_folder(copy.parent_path());
    }
    return outcome;
}

void run_update_install(UpdateInfo info, DownloadSlot slot,
                        std::function<void()> wake_up) noexcept {
    try {
        InstallOutcome outcome;
        try {
            outcome = install_update(info);
        } catch (const std::exception&) {
            // Out of memory on the way: a failed install like any other.
        }
        slot->store(std::move(outcome));
        if (wake_up) wake_up();
    } catch (const std::exception&) {
        // The slot could not be written; the interface then never sees this attempt end, which
        // is all a thread without a caller can do.
    }
}

}  // namespace kx
