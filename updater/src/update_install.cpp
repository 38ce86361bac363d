#include "kx/updater/update_install.hpp"

#include <utility>

#include "executable_name.hpp"
#include "install_steps.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/sha256.hpp"
#include "kx/platform/staging_files.hpp"
#include "staged_copies.hpp"
#include "update_archive.hpp"
#include "update_download.hpp"

namespace kx {
namespace {

// The running executable's file name when it satisfies the name rule of this system.
std::expected<std::string, std::string> running_executable_name(
    const std::filesystem::path& executable) {
    const std::string refused = "programın dosya adı güncellemeye uygun değil";
    if (!executable.has_filename()) return std::unexpected(refused);
    std::string name;
    try {
        const std::u8string utf8 = executable.filename().u8string();
        name.assign(utf8.begin(), utf8.end());
    } catch (const std::exception&) {
        return std::unexpected(refused);  // not convertible, so certainly not plain ASCII
    }
    if (!is_safe_executable_name(name, required_executable_suffix())) {
        return std::unexpected(refused);
    }
    return name;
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
    const auto failed = [&outcome](std::string reason) {
        outcome.failure = std::move(reason);
        return outcome;
    };
    const auto executable = platform::running_executable_path();
    if (!executable) return failed("programın yolu okunamadı: " + executable.error().text());
    if (!executable->has_parent_path()) return failed("programın klasörü bulunamadı");
    const auto temporary = platform::temporary_folder();
    if (!temporary) return failed("geçici klasör bulunamadı: " + temporary.error().text());
    remove_earlier_staged_copies(*temporary, *executable);
    if (auto problem = install_folder_problem(executable->parent_path())) {
        return failed(std::move(*problem));
    }
    const auto archive = download_verified_archive(info);
    if (!archive) return failed(archive.error());
    // The name is checked before the archive is read, as on Linux it picks the entry.
    const auto running_name = running_executable_name(*executable);
    if (!running_name) return failed(running_name.error());
    const auto program = take_update_executable(*archive, [&](std::string_view entry) {
        return is_update_candidate(entry, *running_name);
    });
    if (!program) return failed(program.error());

    const auto staged = stage_copy(*temporary, staged_copy_name(), *program);
    if (!staged) return failed(staged.error());
    outcome.staged_copy = *staged;
    const auto in_place =
        put_new_executable_in_place(*program, executable->parent_path(), *running_name);
    if (!in_place) return failed(in_place.error());
    // The copy only serves a failed install; the replacement no longer needs it.
    outcome.restart_pending = true;
    outcome.staged_copy.reset();
    (void)platform::remove_private_folder(staged->parent_path());
    return outcome;
}

void run_update_install(UpdateInfo info, InstallClaim claim,
                        std::function<void()> wake_up) noexcept {
    try {
        InstallOutcome outcome;
        try {
            outcome = install_update(info);
        } catch (const std::exception&) {
            // Out of memory on the way: a failed install like any other.
            outcome = InstallOutcome{};
            outcome.failure = "beklenmeyen hata";
        }
        claim.finish(std::move(outcome));
        if (wake_up) wake_up();
    } catch (const std::exception&) {
        // The slot could not be written; the interface then never sees this attempt end, which
        // is all a thread without a caller can do.
    }
}

}  // namespace kx
