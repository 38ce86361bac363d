# The cross build for 64-bit Windows (toolchain: cmake/mingw-w64-x86_64.cmake). Third-party code
# comes from scripts/windows-third-party.sh: the toolkit's sources under THIRD_PARTY_SRC, the
# libraries it built under KX_THIRD_PARTY_PREFIX (searched through the toolchain file).
set(THIRD_PARTY_SRC "" CACHE PATH "Folder with the third-party sources of the Windows build")
if(NOT EXISTS "${THIRD_PARTY_SRC}/imgui/imgui.h")
  message(FATAL_ERROR "THIRD_PARTY_SRC must name the folder scripts/windows-third-party.sh "
                      "fetched the sources into (it holds imgui/)")
endif()

# ICU is linked statically, so its headers must not ask for DLL imports.
add_compile_definitions(U_STATIC_IMPLEMENTATION NOMINMAX WIN32_LEAN_AND_MEAN)

# Speed is measured on Linux only; Google Benchmark has no Windows build here.
set(KX_BUILD_BENCH OFF)

# GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (with -Werror, a failed
# build); -O2 is as fast here. The shipped executable carries no symbols.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-s")
