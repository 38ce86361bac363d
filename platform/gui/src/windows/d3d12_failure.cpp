/*
 * Turns a failed HRESULT into a thrown std::runtime_error naming the call, the system's text where
 * one is known, and the code.
 */
#include "windows/d3d12_failure.hpp"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "system_error.hpp"

namespace kx::platform {

void fail(const char* call, HRESULT result) {
    char code[16];
    // Gives eight upper-case hex digits, as 0x887A0005.
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    std::string text = call;
    text += ": ";
    const OsError error = os_error_from_code(static_cast<std::int64_t>(result));
    // Leaves out a placeholder or empty text, so only the code remains.
    if (error.message != "Unknown error" && !error.message.empty()) text += error.message + " ";
    text += "(" + std::string(code) + ")";
    throw std::runtime_error(text);
}

void check(HRESULT result, const char* call) {
    if (FAILED(result)) fail(call, result);
}

}  // namespace kx::platform
