#include <windows.h>
// clang-format off
// initguid.h first: the folder's GUID is then defined here (as a selectany constant), so the
// program needs no uuid library for it.
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include "kx/platform/known_folders.hpp"

namespace kx::platform {

std::optional<std::filesystem::path> roaming_app_data_folder() {
    PWSTR raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &raw);
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(result) && raw != nullptr) folder = std::filesystem::path(raw);
    // The buffer is the caller's to free even when the call fails.
    CoTaskMemFree(raw);
    return folder;
}

}  // namespace kx::platform
