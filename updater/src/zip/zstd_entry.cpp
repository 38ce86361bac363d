// ZSTD_getFrameHeader is among zstd's advanced functions; both builds link the version whose
// header they compile with.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <memory>

#include "zip/decoder_memory.hpp"
#include "zip/entry_output.hpp"
#include "zip/stream_methods.hpp"

namespace kx::zip {
namespace {

// Checks the header of the frame at the start of `in` and gives the content size it declares (0
// when it declares none). The decoder keeps the frame's window, or only its content when that is
// known and smaller; either must fit the entry's memory limit. A frame that declares more
// content than the entry has left fails here, before anything is decoded.
std::expected<std::uint64_t, std::string> check_frame(std::string_view in, std::uint64_t left,
                                                      std::uint64_t limit) {
    ZSTD_frameHeader header{};
    if (ZSTD_getFrameHeader(&header, in.data(), in.size()) != 0) return damaged();
    if (header.frameType == ZSTD_skippableFrame) return 0;
    const bool content_known = header.frameContentSize != ZSTD_CONTENTSIZE_UNKNOWN;
    if (content_known && header.frameContentSize > left) return size_mismatch();
    const std::uint64_t kept =
        content_known ? std::min(header.windowSize, header.frameContentSize) : header.windowSize;
    if (kept > limit) return memory_limit_exceeded("Zstandard penceresi", kept, limit);
    return content_known ? header.frameContentSize : 0;
}

std::unexpected<std::string> zstd_failure(std::size_t code) {
    if (ZSTD_getErrorCode(code) == ZSTD_error_memory_allocation) return out_of_memory();
    return damaged();
}

}  // namespace

std::expected<std::string, std::string> unzstd_entry(std::string_view in, std::uint64_t declared) {
    const std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(),
                                                                          ZSTD_freeDCtx);
    if (!context) return out_of_memory();
    const std::uint64_t limit = decoder_memory_limit(declared);
    EntryOutput out(declared, in.size());
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    do {
        const auto content = check_frame(in.substr(input.pos), out.left(), limit);
        if (!content) return std::unexpected(content.error());
        // With room for the whole frame, zstd decodes it in place instead of through a window
        // of the same size of its own.
        out.reserve_more(*content);
        const auto decoded = run_steps(
            out, [&](char* target, std::size_t room) -> std::expected<StepResult, std::string> {
                ZSTD_outBuffer output{target, room, 0};
                const std::size_t before = input.pos;
                const std::size_t hint = ZSTD_decompressStream(context.get(), &output, &input);
                if (ZSTD_isError(hint)) return zstd_failure(hint);
                return StepResult{output.pos, hint == 0, input.pos > before};
            });
        if (!decoded) return std::unexpected(decoded.error());
    } while (input.pos < input.size);
    return std::move(out).complete();
}

}  // namespace kx::zip
