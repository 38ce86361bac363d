/*
 * Manages verified program copies in the temporary folder. stage_copy writes one into a new
 * private folder. write_staged_copy_record puts a JSON record of the target program beside it.
 * read_staged_copy_record accepts that record only for an executable that is such a copy.
 * remove_earlier_staged_copies clears older attempts' folders. Removal and reading both list
 * folders through own_private_folders with the same staging prefix, so they see the same set.
 */
#include "staged_copies.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "executable_name.hpp"
#include "install_steps.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/staging_files.hpp"
#include "kx/text.hpp"

namespace kx {
namespace {

// A record is a few paths and a sentence; anything longer is not one.
constexpr std::size_t MAX_RECORD_BYTES = 64 * 1024;

bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // For a path that does not exist, equivalent sets error rather than throwing; that case counts
    // as a different folder.
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::optional<std::string> string_member(const nlohmann::json& record, const char* name) {
    const auto it = record.find(name);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    // A missing or non-string member gives nothing, so a record with a number in place of a name
    // is refused.
    return it->get<std::string>();
}

}  // namespace

void remove_earlier_staged_copies(const std::filesystem::path& temporary,
                                  const std::filesystem::path& executable) {
    // Only the last component of the running executable's folder is compared. A program outside
    // every staging folder matches none of them, so all earlier folders are removed.
    const auto running_folder = executable.parent_path().filename();
    for (const auto& folder : platform::own_private_folders(temporary, STAGING_FOLDER_PREFIX)) {
        // Failures are ignored: a folder that cannot be removed simply stays.
        if (folder.filename() != running_folder) (void)platform::remove_private_folder(folder);
    }
}

std::expected<std::filesystem::path, std::string> stage_copy(const std::filesystem::path& temporary,
                                                             std::string_view file_name,
                                                             const std::string& program) {
    const auto folder = platform::create_private_folder(temporary, STAGING_FOLDER_PREFIX);
    if (!folder) return std::unexpected("geçici klasör oluşturulamadı: " + folder.error().text());
    // The copy keeps the file name it is given, directly inside the new folder, so
    // read_staged_copy_record finds the record as its sibling.
    const std::filesystem::path copy = *folder / std::string(file_name);
    if (const auto written = platform::write_new_program_file(copy, program); !written) {
        return std::unexpected("geçici kopya yazılamadı: " + written.error().text());
    }
    return copy;
}

std::expected<void, std::string> write_staged_copy_record(const std::filesystem::path& copy,
                                                          const StagedCopyRecord& record) {
    // A folder name that is not text cannot be written down, and a record that names another
    // folder would send the copy's updates there.
    const auto folder_text = utf8_text_of(record.target.folder);
    // nlohmann::json::dump throws on invalid UTF-8 by default. So the folder must convert to text
    // here, and the reason is made valid below.
    if (!folder_text) {
        return std::unexpected(std::string("programın klasörü geçici kopyanın kaydına yazılamadı"));
    }
    const nlohmann::json json = {
        {"klasor", *folder_text},
        {"ad", record.target.name},
        {"neden", to_valid_utf8(record.reason)},
    };
    const auto written = platform::write_new_file(
        copy.parent_path() / std::string(STAGED_COPY_RECORD_NAME), json.dump(2) + "\n");
    if (!written) {
        return std::unexpected("geçici kopyanın kaydı yazılamadı: " + written.error().text());
    }
    return {};
}

std::optional<StagedCopyRecord> read_staged_copy_record(const std::filesystem::path& executable,
                                                        const std::filesystem::path& temporary) {
    // Only an executable bearing the staged name can be a copy, so a normally installed program
    // never has a file in its folder read as a record.
    if (executable.filename() != std::string(staged_copy_name())) return std::nullopt;
    const std::filesystem::path folder = executable.parent_path();
    const auto own = platform::own_private_folders(temporary, STAGING_FOLDER_PREFIX);
    // The folder is matched by identity rather than by spelling, so another path to the same
    // staging folder still counts.
    if (std::none_of(own.begin(), own.end(),
                     [&](const auto& staging) { return same_folder(staging, folder); })) {
        return std::nullopt;
    }
    const auto text =
        platform::read_file_capped(folder / std::string(STAGED_COPY_RECORD_NAME), MAX_RECORD_BYTES);
    if (!text) return std::nullopt;
    // With exceptions off, bad text parses to a discarded value, which is not an object, so a
    // malformed record gives nothing.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto folder_text = string_member(json, "klasor");
    const auto name = string_member(json, "ad");
    const auto reason = string_member(json, "neden");
    if (!folder_text || !name || !reason || !is_updatable_program_name(*name)) return std::nullopt;
    StagedCopyRecord record{
        {std::filesystem::path(std::u8string(folder_text->begin(), folder_text->end())), *name},
        *reason};
    // A relative folder would depend on the current directory. The copy's own folder would make
    // the copy replace itself. Both are refused.
    if (!record.target.folder.is_absolute() || same_folder(record.target.folder, folder)) {
        return std::nullopt;
    }
    return record;
}

std::optional<StagedCopyRecord> running_staged_copy_record() {
    const auto executable = platform::running_executable_path();
    const auto temporary = platform::temporary_folder();
    // When either location is unknown, there is no record.
    if (!executable || !temporary) return std::nullopt;
    return read_staged_copy_record(*executable, *temporary);
}

}  // namespace kx
