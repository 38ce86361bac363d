// How much memory the decoder of one entry may hold.
#pragma once

#include <cstdint>

namespace kx::zip {

// The most memory a decoder's window, dictionary or model may take for an entry of `declared`
// bytes. No back-reference reaches further than the content itself, so the declared size is
// what a window can need; small entries keep a floor that the usual compressors' defaults fit
// in (7-Zip's PPMd model of 16 MiB, zstd's window of 8 MiB at level 19).
std::uint64_t decoder_memory_limit(std::uint64_t declared);

}  // namespace kx::zip
