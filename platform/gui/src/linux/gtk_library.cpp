/*
 * Opens GTK 3 at run time with dlopen and fills the function table from one name list. The first
 * call to gtk_library caches the outcome, failure included, for every later call.
 */
#include "gtk_library.hpp"

#include <dlfcn.h>

namespace kx::platform {

namespace {

template <typename Function>
bool take(void* library, const char* name, Function& slot) {
    // The address from dlsym is cast to the slot's own pointer type; a name the library lacks
    // leaves the slot null.
    slot = reinterpret_cast<Function>(dlsym(library, name));
    return slot != nullptr;
}

}  // namespace

std::expected<GtkFunctions, std::string> load_gtk_functions(const char* library_name) {
    // RTLD_LOCAL: GTK's symbols stay out of the program's global scope.
    void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::unexpected(std::string("Dosya penceresi açılamadı: GTK 3 bulunamadı"));
    }
    GtkFunctions functions;
    const char* missing = nullptr;
// After the first missing name, later lookups are skipped, so the message names only that first
// one.
#define KX_TAKE_GTK_FUNCTION(function) \
    if (missing == nullptr && !take(library, #function, functions.function)) missing = #function;
    KX_GTK_FUNCTIONS(KX_TAKE_GTK_FUNCTION)
#undef KX_TAKE_GTK_FUNCTION
    if (missing != nullptr) {
        return std::unexpected("Dosya penceresi açılamadı: GTK 3 kitaplığında " +
                               std::string(missing) + " bulunamadı");
    }
    return functions;
}

const std::expected<GtkFunctions, std::string>& gtk_library() {
    // A function-local static loads once, even across threads, so a failed load is never retried.
    static const std::expected<GtkFunctions, std::string> library =
        load_gtk_functions("libgtk-3.so.0");
    return library;
}

}  // namespace kx::platform
