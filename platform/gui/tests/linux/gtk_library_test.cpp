// A system without GTK 3, or with one that lacks a function the dialogs call, gets a message
// instead of a call through a null pointer.
#include "linux/gtk_library.hpp"

#include <gtest/gtest.h>

namespace kx::platform {
namespace {

TEST(GtkLibrary, MissingLibraryIsAMessage) {
    const auto gtk = load_gtk_functions("libkx-no-such-gtk.so.0");
    ASSERT_FALSE(gtk.has_value());
    EXPECT_EQ(gtk.error(), "Dosya penceresi açılamadı: GTK 3 bulunamadı");
}

TEST(GtkLibrary, LibraryWithoutGtkFunctionsNamesTheFirstMissingOne) {
    // The C library opens anywhere and has none of them.
    const auto gtk = load_gtk_functions("libc.so.6");
    ASSERT_FALSE(gtk.has_value());
    EXPECT_EQ(gtk.error(),
              "Dosya penceresi açılamadı: GTK 3 kitaplığında gtk_disable_setlocale bulunamadı");
}

}  // namespace
}  // namespace kx::platform
