// How much memory the decoder of one entry may hold besides the entry's content.
#pragma once

#include <cstdint>

namespace kx::zip {

// The most a decoder's window, dictionary or model may take, whatever the entry's size: what the
// strongest levels of the usual compressors ask for without options of their own. 7-Zip's -mx=9
// takes a PPMd model of 256 MiB (the most ZIP's PPMd header can state) for a program over 8 MiB,
// and LZMA and XZ dictionaries of 256 MiB for one read from a pipe; zstd --ultra -22 a window of
// 128 MiB, xz -9e a dictionary of 64 MiB. A dictionary larger than the content is lowered to it
// before this counts, and Zstandard's window is the content itself, as it decodes into it.
inline constexpr std::uint64_t kDecoderMemoryCeiling = std::uint64_t{256} << 20;

}  // namespace kx::zip
