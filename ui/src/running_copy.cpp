#include "kx/ui/running_copy.hpp"

#include <iostream>
#include <utility>

#include "kx/platform/files.hpp"
#include "kx/platform/message_box.hpp"
#include "kx/text.hpp"

namespace kx {
namespace {

// "{what fails} ({the system's message})".
std::string failing(const char* what_fails, const platform::OsError& error) {
    return std::string(what_fails) + " (" + error.message + ")";
}

// What keeps the lock file at lock_path from being used, as it stands there now: the words that
// finish "kilit dosyası {path} …", naming what the user can mend.
std::string lock_obstacle(const std::filesystem::path& lock_path, const platform::OsError& error) {
    const auto target = platform::final_link_target(lock_path);
    if (target && *target != lock_path) return "bir bağlantı (kısayol)";
    const auto kind = platform::file_kind(lock_path);
    if (kind && *kind == platform::FileKind::Folder) return "bir klasör";
    if (kind && *kind == platform::FileKind::Other) {
        return "bir dosya değil (boru, soket ya da aygıt)";
    }
    // A file of another user, say, or a folder in which no file may be created.
    return failing(kind ? "açılamıyor" : "oluşturulamıyor", error);
}

}  // namespace

DataFolderClaim claim_data_folder(const std::filesystem::path& data_path,
                                  std::chrono::milliseconds wait, std::ostream& errors) {
    const std::filesystem::path folder = data_path.parent_path();
    const std::filesystem::path lock_path = folder / LOCK_FILE_NAME;
    const auto without_lock = [&](const platform::OsError& error, const std::string& why) {
        errors << "Kilit dosyası kullanılamadı: " << lock_path.string() << ": " << error.text()
               << '\n'
               << std::flush;
        DataFolderClaim claim;
        claim.unlocked_notice = "Kestrane'nin ikinci kez açıldığı fark edilemiyor: kilit dosyası " +
                                path_text(lock_path) + " " + why +
                                ". Aynı anda iki kopya açılırsa biri diğerinin kayıtlarının "
                                "üzerine yazar.";
        return claim;
    };
    if (auto created = platform::create_folders(folder); !created) {
        return without_lock(created.error(), failing("oluşturulamıyor", created.error()));
    }
    auto locked = platform::lock_file(lock_path, wait);
    if (locked) return DataFolderClaim{std::move(*locked), false, std::nullopt};
    if (locked.error().held_elsewhere) return DataFolderClaim{std::nullopt, true, std::nullopt};
    return without_lock(locked.error().error, lock_obstacle(lock_path, locked.error().error));
}

int report_other_copy_running() {
    const char* const message = "Kestrane zaten açık.";
    std::cerr << message << '\n' << std::flush;
    platform::show_message_box(platform::MessageLevel::Information, "Kestrane", message);
    return 1;
}

}  // namespace kx
