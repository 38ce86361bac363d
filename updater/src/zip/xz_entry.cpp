/*
 * Decodes an XZ entry with 7-Zip's XZ unpacker. Block headers whose LZMA2 dictionary exceeds what
 * the declared size can fill are read lowered through FittedXzStream, and BoundedAlloc caps the
 * unpacker's allocations. run_steps drives XzUnpacker_Code straight into the entry's buffer.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "C/Alloc.h"
#include "C/Xz.h"
#include "zip/decoder_memory.hpp"
#include "zip/entry_output.hpp"
#include "zip/sevenzip_methods.hpp"
#include "zip/stream_methods.hpp"
#include "zip/xz_fitted_stream.hpp"

namespace kx::zip {
namespace {

// LZMA2's one-byte code of a dictionary size: 4 KiB for 0, growing by halves of a power of two.
std::uint64_t dictionary_size(Byte prop) {
    // Codes from the largest on all map to the largest dictionary, 4 GiB - 1.
    if (prop >= kLargestLzma2DictionaryCode) return 0xFFFFFFFF;
    // Even codes give 2 << (code/2 + 11) and odd ones 3 << (code/2 + 11): code 0 is 4096, 1 is
    // 6144 and 2 is 8192.
    return std::uint64_t{2U | (prop & 1U)} << (prop / 2 + 11);
}

// Finds the smallest code whose dictionary holds `size`: for 5000 bytes, code 0 gives 4096, which
// is too little, and code 1 gives 6144.
Byte smallest_prop_holding(std::uint64_t size) {
    Byte prop = 0;
    while (prop < kLargestLzma2DictionaryCode && dictionary_size(prop) < size) ++prop;
    return prop;
}

// Gives 7-Zip's XZ unpacker its memory. Any block above the limit is refused: a header that the
// index does not lead to, because the index lies about its blocks, cannot claim more.
struct BoundedAlloc {
    ISzAlloc vt{&allocate, &release};
    std::size_t limit = 0;
    std::size_t refused = 0;

    static void* allocate(ISzAllocPtr p, size_t size) {
        auto& self = *reinterpret_cast<BoundedAlloc*>(const_cast<ISzAlloc*>(p));
        if (size > self.limit) {
            self.refused = size;
            return nullptr;
        }
        return std::malloc(size);
    }
    static void release(ISzAllocPtr, void* address) { std::free(address); }
};

}  // namespace

std::expected<std::string, std::string> unxz_entry(std::string_view compressed,
                                                   std::uint64_t declared) {
    prepare_7zip_tables();
    const Byte fitting = smallest_prop_holding(std::max<std::uint64_t>(declared, 1));
    auto in = FittedXzStream::find(compressed, fitting);
    if (!in) return std::unexpected(in.error());

    BoundedAlloc memory;
    // The limit is never below kDecoderMemoryCeiling, and it rises to the fitted dictionary when
    // that is larger.
    memory.limit =
        static_cast<std::size_t>(std::max(kDecoderMemoryCeiling, dictionary_size(fitting)));
    CXzUnpacker unpacker;
    XzUnpacker_Construct(&unpacker, &memory.vt);
    const std::unique_ptr<CXzUnpacker, void (*)(CXzUnpacker*)> guard(&unpacker, XzUnpacker_Free);
    std::size_t consumed = 0;
    EntryOutput out(declared, in->size());
    const auto decoded = run_steps(
        out, [&](char* target, std::size_t room) -> std::expected<StepResult, std::string> {
            // Input goes in the pieces that from() gives, so a lowered header is read from its
            // copy and every other byte straight from the entry.
            const std::string_view piece = in->from(consumed);
            SizeT written = room;
            SizeT used = piece.size();
            ECoderStatus status;
            const SRes result =
                XzUnpacker_Code(&unpacker, reinterpret_cast<Byte*>(target), &written,
                                reinterpret_cast<const Byte*>(piece.data()), &used,
                                consumed + piece.size() == in->size(), CODER_FINISH_ANY, &status);
            consumed += used;
            if (result == SZ_ERROR_MEM) {
                if (memory.refused != 0) {
                    return memory_limit_exceeded("XZ çözücüsü", memory.refused);
                }
                return out_of_memory();
            }
            if (result != SZ_OK) return damaged();
            // A step counts as finished only when the unpacker reports its stream's end and all
            // input has been consumed.
            const bool finished =
                consumed == in->size() && XzUnpacker_IsStreamWasFinished(&unpacker);
            return StepResult{written, finished, used > 0};
        });
    if (!decoded) return std::unexpected(decoded.error());
    return std::move(out).complete();
}

}  // namespace kx::zip
