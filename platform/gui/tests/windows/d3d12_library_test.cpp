// Direct3D 12, DXGI and the shader compiler, loaded at run time under Wine's own libraries.
#include "windows/d3d12_library.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kx::platform {
namespace {

// The text of what the call threw, or "" when it returned.
template <typename Call>
std::string thrown_by(Call call) {
    try {
        call();
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "";
}

TEST(D3D12Library, LoadsTheFunctionsAndTheBackendsCompilerReachesTheLoadedOne) {
    const D3D12Functions& functions = d3d12_functions();
    EXPECT_NE(functions.create_device, nullptr);
    EXPECT_NE(functions.create_dxgi_factory1, nullptr);
    EXPECT_NE(functions.compile, nullptr);

    // The toolkit's backend calls D3DCompile by name; the program's definition of it forwards.
    const char shader[] = "float4 main(float4 p : POSITION) : SV_POSITION { return p; }";
    ID3DBlob* code = nullptr;
    ASSERT_EQ(D3DCompile(shader, std::strlen(shader), nullptr, nullptr, nullptr, "main", "vs_5_0",
                         0, 0, &code, nullptr),
              S_OK);
    ASSERT_NE(code, nullptr);
    EXPECT_GT(code->GetBufferSize(), 0u);
    code->Release();
}

TEST(D3D12Library, NamesTheMissingLibraryOrFunction) {
    struct Case {
        const wchar_t* library;
        const char* function;
        std::string starts;
        std::string ends;
    };
    const Case cases[] = {
        {L"kx-no-such-library.dll", "F", "LoadLibraryExW kx-no-such-library.dll: ", "(0x8007007E)"},
        {L"kernel32.dll", "KxNoSuchFunction",
         "GetProcAddress kernel32.dll KxNoSuchFunction: ", "(0x8007007F)"},
    };
    for (const Case& c : cases) {
        const std::string text = thrown_by([&] { system_library_function(c.library, c.function); });
        EXPECT_TRUE(text.starts_with(c.starts)) << text;
        EXPECT_TRUE(text.ends_with(c.ends)) << text;
    }
}

// A library of the same name in the current folder (or beside the program) must never be the
// one loaded: it could be anybody's.
TEST(D3D12Library, LoadsOnlyFromTheSystemFolder) {
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::filesystem::path planted = std::filesystem::current_path() / "kx-planted.dll";
    std::filesystem::copy_file(std::filesystem::path(system) / "version.dll", planted,
                               std::filesystem::copy_options::overwrite_existing);
    // The copy itself loads, from its full path.
    HMODULE direct = LoadLibraryW(planted.c_str());
    ASSERT_NE(direct, nullptr);
    FreeLibrary(direct);

    const std::string text =
        thrown_by([] { system_library_function(L"kx-planted.dll", "GetFileVersionInfoW"); });
    EXPECT_TRUE(text.starts_with("LoadLibraryExW kx-planted.dll: ")) << text;
    std::filesystem::remove(planted);
}

}  // namespace
}  // namespace kx::platform
