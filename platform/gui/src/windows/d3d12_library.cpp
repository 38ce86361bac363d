#include "windows/d3d12_library.hpp"

#include <string>

#include "windows/d3d12_failure.hpp"
#include "windows/utf16_text.hpp"

namespace kx::platform {
namespace {

template <typename Function>
Function function_of(const wchar_t* library, const char* function) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(system_library_function(library, function)));
}

D3D12Functions load_functions() {
    D3D12Functions functions;
    functions.create_device =
        function_of<PFN_D3D12_CREATE_DEVICE>(L"d3d12.dll", "D3D12CreateDevice");
    functions.create_dxgi_factory1 =
        function_of<decltype(functions.create_dxgi_factory1)>(L"dxgi.dll", "CreateDXGIFactory1");
    functions.compile = function_of<pD3DCompile>(L"d3dcompiler_47.dll", "D3DCompile");
    return functions;
}

}  // namespace

FARPROC system_library_function(const wchar_t* library, const char* function) {
    const std::string name = utf8_from_utf16(library);
    // Never freed: the toolkit's backend finds d3d12.dll among the loaded modules by name and
    // keeps a function of it.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        fail(("LoadLibraryExW " + name).c_str(), HRESULT_FROM_WIN32(GetLastError()));
    }
    FARPROC found = GetProcAddress(module, function);
    if (found == nullptr) {
        fail(("GetProcAddress " + name + " " + function).c_str(),
             HRESULT_FROM_WIN32(GetLastError()));
    }
    return found;
}

const D3D12Functions& d3d12_functions() {
    // A load that throws leaves the static unset, so the next call tries again.
    static const D3D12Functions functions = load_functions();
    return functions;
}

}  // namespace kx::platform

// The toolkit's Direct3D 12 backend compiles its shaders with D3DCompile. The program defines the
// function itself and hands the call on to the compiler loaded above, so that the executable
// imports no d3dcompiler_47.dll; the backend runs only after the renderer loaded it.
extern "C" HRESULT WINAPI D3DCompile(const void* data, SIZE_T data_size, const char* filename,
                                     const D3D_SHADER_MACRO* defines, ID3DInclude* include,
                                     const char* entrypoint, const char* target, UINT sflags,
                                     UINT eflags, ID3DBlob** shader, ID3DBlob** error_messages) {
    return kx::platform::d3d12_functions().compile(data, data_size, filename, defines, include,
                                                   entrypoint, target, sflags, eflags, shader,
                                                   error_messages);
}
