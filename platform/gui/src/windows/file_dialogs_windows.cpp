#include <windows.h>
// clang-format off
// initguid.h first: the dialogs' class GUIDs are then defined here (as selectany constants), so
// the program needs no uuid library for them.
#include <initguid.h>
#include <shobjidl.h>
// clang-format on

#include <cstdio>
#include <utility>

#include "kx/platform/file_dialogs.hpp"
#include "toolkit_mouse.hpp"

namespace kx::platform {

namespace {

std::wstring wide_from_utf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::unexpected<std::string> dialog_failure(HRESULT code) {
    char text[80];
    std::snprintf(text, sizeof text, "Dosya penceresi açılamadı (HRESULT 0x%08lX)",
                  static_cast<unsigned long>(code));
    return std::unexpected(std::string(text));
}

// The dialogs need a single-threaded apartment on the calling thread. When the thread already
// has the other kind, the call goes on in it and leaves it as it was.
class ComApartment {
public:
    ComApartment()
        : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

// Releases one COM interface when it goes out of scope.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    Interface* operator->() const { return pointer_; }
    Interface& operator*() const { return *pointer_; }
    Interface** put() { return &pointer_; }
    void** put_void() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// The dialog's file types: "*.csv" for "csv", several extensions joined by ";". The texts
// live in the returned owner while the dialog uses the specs.
struct FileTypes {
    std::vector<std::wstring> texts;
    std::vector<COMDLG_FILTERSPEC> specs;
};

FileTypes file_types(std::span<const FileFilter> filters) {
    FileTypes types;
    types.texts.reserve(filters.size() * 2);
    for (const FileFilter& filter : filters) {
        std::wstring patterns;
        for (const std::string& extension : filter.extensions) {
            if (!patterns.empty()) patterns += L';';
            patterns += L"*." + wide_from_utf8(extension);
        }
        types.texts.push_back(wide_from_utf8(filter.name));
        types.texts.push_back(std::move(patterns));
    }
    for (std::size_t i = 0; i < types.texts.size(); i += 2) {
        types.specs.push_back({types.texts[i].c_str(), types.texts[i + 1].c_str()});
    }
    return types;
}

FileDialogResult show_dialog(IFileDialog& dialog, std::span<const FileFilter> filters,
                             FILEOPENDIALOGOPTIONS extra_options) {
    const FileTypes types = file_types(filters);
    if (!types.specs.empty()) {
        dialog.SetFileTypes(static_cast<UINT>(types.specs.size()), types.specs.data());
    }
    FILEOPENDIALOGOPTIONS options = 0;
    if (SUCCEEDED(dialog.GetOptions(&options))) {
        dialog.SetOptions(options | FOS_FORCEFILESYSTEM | extra_options);
    }
    // Owned by the main window, which stays disabled while the dialog is open.
    const HRESULT shown = dialog.Show(GetActiveWindow());
    release_toolkit_mouse_buttons();
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::nullopt;
    if (FAILED(shown)) return dialog_failure(shown);

    ComRef<IShellItem> item;
    if (const HRESULT got = dialog.GetResult(item.put()); FAILED(got)) return dialog_failure(got);
    PWSTR name = nullptr;
    if (const HRESULT named = item->GetDisplayName(SIGDN_FILESYSPATH, &name); FAILED(named)) {
        return dialog_failure(named);
    }
    std::filesystem::path chosen(name);
    CoTaskMemFree(name);
    return chosen;
}

class WindowsFileDialogs final : public FileDialogs {
public:
    FileDialogResult open_file(std::span<const FileFilter> filters) override {
        ComApartment apartment;
        ComRef<IFileOpenDialog> dialog;
        const HRESULT created = CoCreateInstance(CLSID_FileOpenDialog, nullptr,
                                                 CLSCTX_INPROC_SERVER, __uuidof(IFileOpenDialog),
                                                 dialog.put_void());
        if (FAILED(created)) return dialog_failure(created);
        return show_dialog(*dialog, filters, FOS_FILEMUSTEXIST);
    }

    FileDialogResult save_file(std::span<const FileFilter> filters,
                               std::string_view default_name) override {
        ComApartment apartment;
        ComRef<IFileSaveDialog> dialog;
        const HRESULT created = CoCreateInstance(CLSID_FileSaveDialog, nullptr,
                                                 CLSCTX_INPROC_SERVER, __uuidof(IFileSaveDialog),
                                                 dialog.put_void());
        if (FAILED(created)) return dialog_failure(created);
        dialog->SetFileName(wide_from_utf8(default_name).c_str());
        // A name typed without an extension gets the first filter's.
        if (!filters.empty() && !filters.front().extensions.empty()) {
            dialog->SetDefaultExtension(wide_from_utf8(filters.front().extensions.front()).c_str());
        }
        return show_dialog(*dialog, filters, FOS_OVERWRITEPROMPT);
    }
};

}  // namespace

FileDialogs& native_file_dialogs() {
    static WindowsFileDialogs dialogs;
    return dialogs;
}

}  // namespace kx::platform
