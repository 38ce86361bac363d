// Entries compressed with Deflate64, bzip2, LZMA or PPMd, decoded by 7-Zip's codecs.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kx::zip {

bool read_by_7zip(std::uint16_t method);

// Decodes the whole compressed data into exactly `declared` bytes. Fails when the data is
// damaged, ends early or goes on past the end of its stream, or yields more or fewer bytes than
// declared; a byte beyond the declared size stops the decoder, so no more are ever produced.
// An LZMA dictionary larger than the entry can fill is lowered to what it can.
std::expected<std::string, std::string> decode_with_7zip(std::uint16_t method,
                                                         std::string_view compressed,
                                                         std::uint64_t declared);

// Builds the checksum tables 7-Zip's codecs read (XZ's checks among them), once.
void prepare_7zip_tables();

}  // namespace kx::zip
