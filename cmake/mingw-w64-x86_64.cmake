# Cross-compiling for 64-bit Windows with Debian's mingw-w64.
#   cmake -S . -B build-win/build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#         [-DKX_THIRD_PARTY_PREFIX=<folder with the cross-built libraries>]
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(kx_mingw x86_64-w64-mingw32)

# The -posix compilers: GCC 12's -win32 variants have no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${kx_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kx_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kx_mingw}-windres)
set(CMAKE_AR /usr/bin/${kx_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${kx_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come only from the mingw sysroot and the folder the third-party script
# installs into, never from the build machine's own /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${kx_mingw})
if(KX_THIRD_PARTY_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KX_THIRD_PARTY_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${KX_THIRD_PARTY_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: Wine ships DLLs (libstdc++, zlib1, ...) that a plain Windows
# does not, so anything linked dynamically would pass under Wine and fail on Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and the test discovery run the .exe files through Wine.
find_program(KX_WINE NAMES wine wine64 NO_CMAKE_FIND_ROOT_PATH)
if(KX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KX_WINE})
endif()
