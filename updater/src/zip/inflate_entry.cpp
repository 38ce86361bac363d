/*
 * Decodes a raw Deflate entry with zlib into an EntryOutput, one run_steps step per inflate call,
 * and returns the complete content or the first failure.
 */
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "zip/entry_output.hpp"
#include "zip/stream_methods.hpp"

namespace kx::zip {

std::expected<std::string, std::string> inflate_entry(std::string_view in, std::uint64_t declared) {
    z_stream stream{};
    // Negative window bits make zlib read raw Deflate, with no zlib header or trailer around it.
    const int started = inflateInit2(&stream, -MAX_WBITS);
    if (started == Z_MEM_ERROR) return out_of_memory();
    if (started != Z_OK) return damaged();
    // From here on, every return ends the stream through inflateEnd.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);
    std::size_t consumed = 0;
    EntryOutput out(declared, in.size());
    const auto decoded = run_steps(
        out, [&](char* target, std::size_t room) -> std::expected<StepResult, std::string> {
            // avail_in and avail_out are uInt, so each call sees at most UINT_MAX bytes each way;
            // later steps pass the rest.
            const std::size_t in_chunk = std::min<std::size_t>(in.size() - consumed, UINT_MAX);
            const std::size_t out_chunk = std::min<std::size_t>(room, UINT_MAX);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + consumed));
            stream.avail_in = static_cast<uInt>(in_chunk);
            stream.next_out = reinterpret_cast<Bytef*>(target);
            stream.avail_out = static_cast<uInt>(out_chunk);
            const int status = inflate(&stream, Z_NO_FLUSH);
            const std::size_t used = in_chunk - stream.avail_in;
            consumed += used;
            const std::size_t count = out_chunk - stream.avail_out;
            if (status == Z_STREAM_END) {
                // The stream ended with input left over, and trailing bytes are refused rather
                // than ignored.
                if (consumed != in.size()) return data_after_stream();
                return StepResult{count, true, true};
            }
            // Z_BUF_ERROR means no progress, not damage; run_steps fails when a step neither
            // writes nor consumes.
            if (status == Z_OK || status == Z_BUF_ERROR) return StepResult{count, false, used > 0};
            if (status == Z_MEM_ERROR) return out_of_memory();
            return damaged();
        });
    if (!decoded) return std::unexpected(decoded.error());
    return std::move(out).complete();
}

}  // namespace kx::zip
