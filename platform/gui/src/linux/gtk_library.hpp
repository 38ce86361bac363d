// GTK 3 is opened when the first file dialog needs it instead of being linked: a linked GTK is
// loaded and initialised, with GLib, cairo and pango, before main on every start, which costs
// memory and start-up time for dialogs that most runs never open.
#pragma once

#include <gtk/gtk.h>

#include <expected>
#include <string>

namespace kx::platform {

// The GTK and GLib functions the file dialogs call, each named as the library names it. One list
// gives both the table's fields and the names looked up, so no field can be left unfilled. Only
// the types come from the headers; the addresses come from the opened library (g_free is GLib's,
// found through the libraries GTK itself loads).
#define KX_GTK_FUNCTIONS(X)                           \
    X(gtk_disable_setlocale)                          \
    X(gtk_init_check)                                 \
    X(gtk_file_chooser_dialog_new)                    \
    X(gtk_file_filter_new)                            \
    X(gtk_file_filter_set_name)                       \
    X(gtk_file_filter_add_pattern)                    \
    X(gtk_file_chooser_add_filter)                    \
    X(gtk_file_chooser_set_do_overwrite_confirmation) \
    X(gtk_file_chooser_set_current_name)              \
    X(gtk_file_chooser_get_filename)                  \
    X(gtk_dialog_set_default_response)                \
    X(gtk_dialog_run)                                 \
    X(gtk_window_set_keep_above)                      \
    X(gtk_widget_destroy)                             \
    X(gtk_events_pending)                             \
    X(gtk_main_iteration_do)                          \
    X(g_free)

struct GtkFunctions {
#define KX_GTK_FUNCTION_FIELD(function) decltype(&::function) function = nullptr;
    KX_GTK_FUNCTIONS(KX_GTK_FUNCTION_FIELD)
#undef KX_GTK_FUNCTION_FIELD
};

// Opens the shared library `library_name` and takes every function above from it; a Turkish
// message when the library or one of its functions is missing. A library that opened stays open,
// even when it falls short: GTK cannot be unloaded safely once its constructors have run.
std::expected<GtkFunctions, std::string> load_gtk_functions(const char* library_name);

// The system's GTK 3, opened on the first call; later calls give the same answer.
const std::expected<GtkFunctions, std::string>& gtk_library();

}  // namespace kx::platform
