// A failed Direct3D, DXGI or Win32 call as the failure text the start-up reports.
#pragma once

#include <windows.h>

namespace kx::platform {

// Throws std::runtime_error with "{call}: {system's text of the result} ({result})", as
// "D3D12CreateDevice: The GPU device instance has been suspended. (0x887A0005)"; the text is left
// out when the system has none.
[[noreturn]] void fail(const char* call, HRESULT result);

// fail(call, result) when the result is a failure.
void check(HRESULT result, const char* call);

}  // namespace kx::platform
