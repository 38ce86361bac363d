#include <gtest/gtest.h>

#include "kx/updater/update_install.hpp"

namespace kx {
namespace {

TEST(UpdateScript, IsTheTenLinesByteForByte) {
    const std::string expected =
        "@echo off\r\n"
        ">>\"%TEMP%\\kx-guncelle.log\" echo === GUNCELLEME BASLADI ===\r\n"
        "\"C:\\Windows\\system32\\ping.exe\" -n 3 127.0.0.1 >nul\r\n"
        "\"C:\\Windows\\system32\\taskkill.exe\" /PID 4294967295 >nul 2>&1\r\n"
        ">>\"%TEMP%\\kx-guncelle.log\" echo UYGULAMA_KAPATILDI\r\n"
        "move /Y \"%~dp0kx-yeni.exe\" \"%~dp0Kestrane 5.exe\" >>\"%TEMP%\\kx-guncelle.log\" "
        "2>&1\r\n"
        ">>\"%TEMP%\\kx-guncelle.log\" echo MOVE_ERRORLEVEL=%errorlevel%\r\n"
        "start \"\" \"%~dp0Kestrane 5.exe\"\r\n"
        ">>\"%TEMP%\\kx-guncelle.log\" echo YENIDEN_BASLATILDI\r\n"
        "del \"%~f0\" & exit /b\r\n";
    EXPECT_EQ(format_update_script(4294967295u, "Kestrane 5.exe", "C:\\Windows\\system32"),
              expected);
    EXPECT_NE(format_update_script(0, "a.exe", "C:\\W").find("/PID 0 >nul"), std::string::npos);
}

}  // namespace
}  // namespace kx
