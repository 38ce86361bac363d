#include "kx/ui/running_copy.hpp"

#include <iostream>
#include <utility>

#include "kx/platform/files.hpp"
#include "kx/platform/message_box.hpp"

namespace kx {

DataFolderClaim claim_data_folder(const std::filesystem::path& data_path,
                                  std::chrono::milliseconds wait, std::ostream& errors) {
    const std::filesystem::path folder = data_path.parent_path();
    const std::filesystem::path lock_path = folder / LOCK_FILE_NAME;
    const auto without_lock = [&](const platform::OsError& error) {
        errors << "Kilit dosyası kullanılamadı: " << lock_path.string() << ": " << error.text()
               << '\n'
               << std::flush;
        return DataFolderClaim{};
    };
    if (auto created = platform::create_folders(folder); !created) {
        return without_lock(created.error());
    }
    auto locked = platform::lock_file(lock_path, wait);
    if (locked) return DataFolderClaim{std::move(*locked), false};
    if (locked.error().held_elsewhere) return DataFolderClaim{std::nullopt, true};
    return without_lock(locked.error().error);
}

int report_other_copy_running() {
    const char* const message = "Kestrane zaten açık.";
    std::cerr << message << '\n' << std::flush;
    platform::show_message_box(platform::MessageLevel::Information, "Kestrane", message);
    return 1;
}

}  // namespace kx
