// Entries compressed with Deflate (zlib), Zstandard (zstd) or XZ (7-Zip's XZ unpacker), each
// decoded straight into the entry's growing buffer. Each fails when the data is damaged, ends
// early or goes on past the end of its stream, or yields more or fewer bytes than declared; a
// byte beyond the declared size stops the decoder, so no more are ever produced.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kx::zip {

std::expected<std::string, std::string> inflate_entry(std::string_view compressed,
                                                      std::uint64_t declared);

// Each frame is decoded whole into the content, which serves as its window, in room for no more
// than its blocks can make. Also fails, before decoding a frame, when its window passes
// kDecoderMemoryCeiling, a block states more than the frame's largest block, or its header
// claims more content than its blocks can make.
std::expected<std::string, std::string> unzstd_entry(std::string_view compressed,
                                                     std::uint64_t declared);

// A dictionary larger than the entry can fill is lowered to what it can: it would only claim
// memory that no back-reference reaches.
std::expected<std::string, std::string> unxz_entry(std::string_view compressed,
                                                   std::uint64_t declared);

}  // namespace kx::zip
