/*
 * Installs an update in a fixed order: remove earlier staged copies, check the install target and
 * its folder, download and verify the archive, take its single executable, stage a copy, then put
 * the new program in place. Each failure returns an InstallOutcome carrying a reason. A failed
 * placement keeps the staged copy only when that copy's record was written. run_update_install
 * runs all of this on a thread without a caller, turns exceptions into a failure, and hands the
 * outcome to the InstallClaim before calling the wake-up.
 */
#include "kx/updater/update_install.hpp"

#include <utility>

#include "failure_text.hpp"
#include "install_steps.hpp"
#include "install_target.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/sha256.hpp"
#include "kx/platform/staging_files.hpp"
#include "staged_copies.hpp"
#include "update_archive.hpp"
#include "update_download.hpp"

namespace kx {
namespace {

InstallOutcome failed_install(std::string reason) {
    InstallOutcome outcome;
    outcome.failure = std::move(reason);
    return outcome;
}

}  // namespace

// Every byte pair is XORed and ORed into one value, so the loop never stops early and its time
// does not depend on where the digests first differ.
bool digest_equals(const Sha256Digest& a, const Sha256Digest& b) noexcept {
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned>(a[i] ^ b[i]);
    return difference == 0;
}

bool sha256_matches(std::string_view bytes, std::string_view digest_text) {
    const auto expected = parse_sha256_text(digest_text);
    if (!expected) return false;
    const auto actual = platform::sha256(bytes);
    // A hashing failure counts as a mismatch.
    return actual && digest_equals(*actual, *expected);
}

InstallOutcome install_update_from(const UpdateInfo& info, const std::filesystem::path& executable,
                                   const std::filesystem::path& temporary) {
    InstallOutcome outcome;
    // Returns a copy of the outcome built so far, so a staged_copy set earlier stays in it unless
    // it was reset first.
    const auto failed = [&outcome](std::string reason) {
        outcome.failure = std::move(reason);
        return outcome;
    };
    remove_earlier_staged_copies(temporary, executable);
    // Everything that can refuse the install without the archive does so before the download.
    const auto target = install_target(executable, temporary);
    if (!target) return failed(target.error());
    if (auto problem = install_folder_problem(target->folder)) return failed(std::move(*problem));
    const auto archive = download_verified_archive(info);
    if (!archive) return failed(archive.error());
    // Each top-level entry is judged against the target's file name.
    const auto program = take_update_executable(
        *archive, [&](std::string_view entry) { return is_update_candidate(entry, target->name); });
    if (!program) return failed(program.error());

    // The copy is staged before anything is placed, so a failed placement still leaves a verified
    // copy behind.
    const auto staged = stage_copy(temporary, staged_copy_name(), *program);
    if (!staged) return failed(staged.error());
    outcome.staged_copy = *staged;
    const auto in_place = put_new_executable_in_place(*program, target->folder, target->name);
    if (!in_place) {
        // A copy without its record would take itself for the program to update.
        const auto noted = write_staged_copy_record(*staged, {*target, in_place.error()});
        if (!noted) {
            // Without a written record the copy is not reported, so the caller never treats it as
            // usable.
            outcome.staged_copy.reset();
            return failed(in_place.error() + "; " + noted.error());
        }
        return failed(in_place.error());
    }
    // The copy only serves a failed install; the replacement no longer needs it.
    outcome.restart_pending = true;
    outcome.staged_copy.reset();
    (void)platform::remove_private_folder(staged->parent_path());
    return outcome;
}

InstallOutcome install_update(const UpdateInfo& info) {
    // Both paths are looked up here so that install_update_from can take them as plain arguments.
    const auto executable = platform::running_executable_path();
    if (!executable) {
        return failed_install("programın yolu okunamadı: " + executable.error().text());
    }
    const auto temporary = platform::temporary_folder();
    if (!temporary) return failed_install("geçici klasör bulunamadı: " + temporary.error().text());
    return install_update_from(info, *executable, *temporary);
}

void run_update_install(UpdateInfo info, InstallClaim claim,
                        std::function<void()> wake_up) noexcept {
    try {
        InstallOutcome outcome;
        // The inner try makes sure the claim is always finished, even when the install throws.
        try {
            outcome = install_update(info);
        } catch (...) {
            outcome = failed_install(current_failure_text());
        }
        claim.finish(std::move(outcome));
        if (wake_up) wake_up();
    } catch (const std::exception&) {
        // The slot could not be written; the interface then never sees this attempt end, which
        // is all a thread without a caller can do.
    }
}

}  // namespace kx
