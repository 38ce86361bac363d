// ZSTD_getFrameHeader is among zstd's advanced functions; both builds link the version whose
// header they compile with.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "zip/decoder_memory.hpp"
#include "zip/entry_output.hpp"
#include "zip/stream_methods.hpp"

namespace kx::zip {
namespace {

// One frame at the start of the data left: its length there, and the room its content needs.
struct FramePlan {
    std::size_t length = 0;
    std::uint64_t room = 0;
};

// The most a frame's blocks can make, each at most the frame's largest block; nothing when a
// block states more, which zstd's decoder of streams refuses as damage (a run-length block of
// four bytes may state 2 MiB). ZSTD_findFrameCompressedSize has found every block header within
// the frame.
std::optional<std::uint64_t> most_blocks_make(std::string_view blocks,
                                              std::uint64_t largest_block) {
    constexpr unsigned kRunLength = 1;
    constexpr unsigned kCompressed = 2;
    std::uint64_t most = 0;
    for (std::size_t at = 0; blocks.size() - at >= 3;) {
        const auto byte = [&](std::size_t i) {
            return std::uint32_t{static_cast<unsigned char>(blocks[at + i])};
        };
        const std::uint32_t header = byte(0) | byte(1) << 8 | byte(2) << 16;
        const unsigned type = (header >> 1) & 3;
        const std::size_t size = header >> 3;
        if (size > largest_block) return std::nullopt;
        at += 3;
        most += type == kCompressed ? largest_block : size;
        const std::size_t stored = type == kRunLength ? 1 : size;
        if ((header & 1) != 0 || stored > blocks.size() - at) break;
        at += stored;
    }
    return most;
}

// A frame is decoded in one go, straight into the entry's content, which serves as its window:
// the room must hold all the frame makes before it starts, and no more is reserved than its
// blocks can make, whatever its header claims. A window that passes the ceiling is refused all
// the same: no compressor makes one unless told to.
std::expected<FramePlan, std::string> plan_frame(std::string_view in, std::uint64_t left) {
    ZSTD_frameHeader header{};
    if (ZSTD_getFrameHeader(&header, in.data(), in.size()) != 0) return damaged();
    const std::size_t length = ZSTD_findFrameCompressedSize(in.data(), in.size());
    if (ZSTD_isError(length)) return damaged();
    if (header.frameType == ZSTD_skippableFrame) return FramePlan{length, 0};
    const bool content_known = header.frameContentSize != ZSTD_CONTENTSIZE_UNKNOWN;
    if (content_known && header.frameContentSize > left) return size_mismatch();
    const std::uint64_t window =
        content_known ? std::min(header.windowSize, header.frameContentSize) : header.windowSize;
    if (window > kDecoderMemoryCeiling) return memory_limit_exceeded("Zstandard penceresi", window);
    const auto most = most_blocks_make(in.substr(header.headerSize, length - header.headerSize),
                                       header.blockSizeMax);
    if (!most || (content_known && header.frameContentSize > *most)) return damaged();
    return FramePlan{length, content_known ? header.frameContentSize : std::min(*most, left)};
}

std::unexpected<std::string> zstd_failure(std::size_t code) {
    switch (ZSTD_getErrorCode(code)) {
        case ZSTD_error_memory_allocation:
            return out_of_memory();
        case ZSTD_error_dstSize_tooSmall:  // the room ends at the declared size
            return size_mismatch();
        default:
            return damaged();
    }
}

}  // namespace

std::expected<std::string, std::string> unzstd_entry(std::string_view in, std::uint64_t declared) {
    const std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(),
                                                                          ZSTD_freeDCtx);
    if (!context) return out_of_memory();
    EntryOutput out(declared, in.size());
    std::size_t at = 0;
    do {
        const auto frame = plan_frame(in.substr(at), out.left());
        if (!frame) return std::unexpected(frame.error());
        out.reserve_more(frame->room);
        auto decode = [&](char* target,
                          std::size_t room) -> std::expected<StepResult, std::string> {
            const std::size_t made =
                ZSTD_decompressDCtx(context.get(), target, room, in.data() + at, frame->length);
            if (ZSTD_isError(made)) return zstd_failure(made);
            return StepResult{made, true, true};
        };
        const auto decoded = out.write_into_room(decode);
        if (!decoded) return std::unexpected(decoded.error());
        at += frame->length;
    } while (at < in.size());
    return std::move(out).complete();
}

}  // namespace kx::zip
