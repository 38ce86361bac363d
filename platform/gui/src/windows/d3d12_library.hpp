// Direct3D 12, DXGI and the shader compiler are loaded when the Direct3D 12 renderer is tried, not
// imported by the executable: a Windows without them still starts the program, on OpenGL.
#pragma once

#include <d3d12.h>
#include <d3dcompiler.h>

namespace kx::platform {

struct D3D12Functions {
    PFN_D3D12_CREATE_DEVICE create_device = nullptr;                  // d3d12.dll
    HRESULT(WINAPI* create_dxgi_factory1)(REFIID, void**) = nullptr;  // dxgi.dll
    pD3DCompile compile = nullptr;                                    // d3dcompiler_47.dll
};

// The three functions, their libraries loaded from the system folder on the first call that
// finds them all; they stay loaded for the rest of the process. Throws with the library or
// function that is missing ("LoadLibraryExW d3d12.dll: ... (0x8007007E)"); a later call tries
// again.
const D3D12Functions& d3d12_functions();

// One function of a library in the system folder, never the program's or the current folder;
// the library stays loaded. Throws as d3d12_functions does.
FARPROC system_library_function(const wchar_t* library, const char* function);

}  // namespace kx::platform
