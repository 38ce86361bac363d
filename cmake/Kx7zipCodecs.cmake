# 7-Zip's decoders of the ZIP methods that zlib and zstd do not read: Deflate64, bzip2, LZMA, XZ
# and PPMd. Debian ships them as no library, so both builds compile them from Debian's 7zip
# source package: scripts/setup.sh fetches it into build-src/ for Linux,
# scripts/windows-third-party.sh into THIRD_PARTY_SRC for Windows. Only the five decoders and
# what they need; single-threaded (Z7_ST), as the archive is read on one worker thread.
if(WIN32)
  set(kx_7zip_default ${THIRD_PARTY_SRC}/7zip)
else()
  set(kx_7zip_default ${CMAKE_SOURCE_DIR}/build-src/src/7zip)
endif()
set(KX_7ZIP_SOURCE_DIR ${kx_7zip_default} CACHE PATH "Folder of 7-Zip's sources (with C/ and CPP/)")
if(NOT EXISTS ${KX_7ZIP_SOURCE_DIR}/CPP/7zip/Compress/DeflateDecoder.cpp)
  message(FATAL_ERROR "KX_7ZIP_SOURCE_DIR (${KX_7ZIP_SOURCE_DIR}) holds no 7-Zip sources: "
                      "run scripts/setup.sh (Linux) or scripts/windows-third-party.sh (Windows)")
endif()

set(kx_7zip_sources
  C/7zCrc.c C/7zCrcOpt.c C/Alloc.c C/Bra.c C/Bra86.c C/BraIA64.c C/CpuArch.c C/Delta.c
  C/7zStream.c C/Lzma2Dec.c C/LzmaDec.c C/Ppmd8.c C/Ppmd8Dec.c C/Ppmd8Enc.c C/Sha256.c C/Sha256Opt.c
  C/Xz.c C/XzCrc64.c C/XzCrc64Opt.c C/XzDec.c C/XzIn.c
  CPP/Common/MyWindows.cpp
  CPP/7zip/Common/CWrappers.cpp CPP/7zip/Common/InBuffer.cpp CPP/7zip/Common/OutBuffer.cpp
  CPP/7zip/Common/StreamObjects.cpp CPP/7zip/Common/StreamUtils.cpp
  CPP/7zip/Compress/BitlDecoder.cpp CPP/7zip/Compress/BZip2Crc.cpp
  CPP/7zip/Compress/BZip2Decoder.cpp CPP/7zip/Compress/DeflateDecoder.cpp
  CPP/7zip/Compress/LzmaDecoder.cpp CPP/7zip/Compress/LzOutWindow.cpp
  CPP/7zip/Compress/PpmdZip.cpp)
list(TRANSFORM kx_7zip_sources PREPEND ${KX_7ZIP_SOURCE_DIR}/)
add_library(kx_7zip_codecs STATIC ${kx_7zip_sources})
target_include_directories(kx_7zip_codecs SYSTEM PUBLIC ${KX_7ZIP_SOURCE_DIR})
target_compile_definitions(kx_7zip_codecs PUBLIC Z7_ST)
if(WIN32)
  # 7-Zip's interfaces derive from COM's IUnknown, which the lean Windows headers leave out (the
  # source that uses the codecs, updater/src/zip/sevenzip_methods.cpp, is compiled likewise).
  target_compile_options(kx_7zip_codecs PRIVATE -UWIN32_LEAN_AND_MEAN)
endif()
if(KX_SANITIZE OR KX_FUZZ)
  # 7-Zip reads multi-byte values at unaligned addresses on purpose where the processor allows it
  # (x86-64); only its own code goes without UBSan's alignment check.
  target_compile_options(kx_7zip_codecs PRIVATE -fno-sanitize=alignment)
endif()
