#include <cctype>

#include "gtk_library.hpp"
#include "kx/platform/file_dialogs.hpp"
#include "toolkit_mouse.hpp"

namespace kx::platform {

namespace {

// GTK is loaded and started on the first dialog only. It must not set the C locale, which the
// program never changes (number formatting depends on it staying "C").
std::expected<const GtkFunctions*, std::string> started_gtk() {
    const std::expected<GtkFunctions, std::string>& gtk = gtk_library();
    if (!gtk) return std::unexpected(gtk.error());
    static const bool started = [&gtk] {
        gtk->gtk_disable_setlocale();
        return gtk->gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    if (!started) {
        return std::unexpected(std::string("Dosya penceresi açılamadı: ekran bulunamadı"));
    }
    return &*gtk;
}

// "csv" -> "*.[cC][sS][vV]": GTK 3's patterns are case-sensitive, the extensions are not.
std::string case_blind_pattern(std::string_view extension) {
    std::string pattern = "*.";
    for (const char c : extension) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) != 0 && byte < 0x80) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(byte));
            pattern += static_cast<char>(std::toupper(byte));
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

FileDialogResult run_chooser(GtkFileChooserAction action, const char* accept_label,
                             std::span<const FileFilter> filters, const char* default_name) {
    const std::expected<const GtkFunctions*, std::string> started = started_gtk();
    if (!started) return std::unexpected(started.error());
    const GtkFunctions& gtk = **started;

    GtkWidget* dialog =
        gtk.gtk_file_chooser_dialog_new(nullptr, nullptr, action, "_İptal", GTK_RESPONSE_CANCEL,
                                        accept_label, GTK_RESPONSE_ACCEPT, nullptr);
    // Plain casts: GTK's checked casts call GLib functions, which the program does not link.
    auto* chooser = reinterpret_cast<GtkFileChooser*>(dialog);
    auto* as_dialog = reinterpret_cast<GtkDialog*>(dialog);
    for (const FileFilter& filter : filters) {
        GtkFileFilter* entry = gtk.gtk_file_filter_new();
        gtk.gtk_file_filter_set_name(entry, filter.name.c_str());
        for (const std::string& extension : filter.extensions) {
            gtk.gtk_file_filter_add_pattern(entry, case_blind_pattern(extension).c_str());
        }
        gtk.gtk_file_chooser_add_filter(chooser, entry);  // the chooser takes the filter over
    }
    if (default_name != nullptr) {
        gtk.gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk.gtk_file_chooser_set_current_name(chooser, default_name);
    }
    gtk.gtk_dialog_set_default_response(as_dialog, GTK_RESPONSE_ACCEPT);
    // Without a GTK parent the main window could otherwise cover it.
    gtk.gtk_window_set_keep_above(reinterpret_cast<GtkWindow*>(dialog), TRUE);

    FileDialogResult result = std::nullopt;
    if (gtk.gtk_dialog_run(as_dialog) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk.gtk_file_chooser_get_filename(chooser);
        if (name != nullptr) {
            result = std::filesystem::path(name);
            gtk.g_free(name);
        } else {
            result = std::unexpected(std::string("Seçilen konum yerel bir dosya değil"));
        }
    }
    gtk.gtk_widget_destroy(dialog);
    // The window is unmapped only when GTK handles its pending events.
    while (gtk.gtk_events_pending() != FALSE) gtk.gtk_main_iteration_do(FALSE);
    release_toolkit_mouse_buttons();
    return result;
}

class GtkFileDialogs final : public FileDialogs {
public:
    FileDialogResult open_file(std::span<const FileFilter> filters) override {
        return run_chooser(GTK_FILE_CHOOSER_ACTION_OPEN, "_Aç", filters, nullptr);
    }
    FileDialogResult save_file(std::span<const FileFilter> filters,
                               std::string_view default_name) override {
        const std::string name(default_name);
        return run_chooser(GTK_FILE_CHOOSER_ACTION_SAVE, "_Kaydet", filters, name.c_str());
    }
};

}  // namespace

FileDialogs& native_file_dialogs() {
    static GtkFileDialogs dialogs;
    return dialogs;
}

}  // namespace kx::platform
