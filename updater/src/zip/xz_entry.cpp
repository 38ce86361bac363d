#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "C/7zCrc.h"
#include "C/Alloc.h"
#include "C/CpuArch.h"
#include "C/Xz.h"
#include "zip/decoder_memory.hpp"
#include "zip/entry_output.hpp"
#include "zip/sevenzip_methods.hpp"
#include "zip/stream_methods.hpp"

namespace kx::zip {
namespace {

constexpr Byte kLargestDictionaryProp = 40;

// LZMA2's one-byte code of a dictionary size: 4 KiB for 0, growing by halves of a power of two.
std::uint64_t dictionary_size(Byte prop) {
    if (prop >= kLargestDictionaryProp) return 0xFFFFFFFF;
    return std::uint64_t{2U | (prop & 1U)} << (prop / 2 + 11);
}

Byte smallest_prop_holding(std::uint64_t size) {
    Byte prop = 0;
    while (prop < kLargestDictionaryProp && dictionary_size(prop) < size) ++prop;
    return prop;
}

// The bytes in memory as the stream 7-Zip's backward reader of XZ streams looks into.
struct MemoryLookIn {
    ILookInStream vt;
    std::string_view bytes;
    std::size_t pos = 0;

    static MemoryLookIn& of(ILookInStreamPtr p) {
        return *reinterpret_cast<MemoryLookIn*>(const_cast<ILookInStream*>(p));
    }
    static SRes look(ILookInStreamPtr p, const void** buf, size_t* size) {
        MemoryLookIn& self = of(p);
        *size = std::min(*size, self.bytes.size() - self.pos);
        *buf = self.bytes.data() + self.pos;
        return SZ_OK;
    }
    static SRes skip(ILookInStreamPtr p, size_t offset) {
        MemoryLookIn& self = of(p);
        self.pos += std::min(offset, self.bytes.size() - self.pos);
        return SZ_OK;
    }
    static SRes read(ILookInStreamPtr p, void* buf, size_t* size) {
        MemoryLookIn& self = of(p);
        *size = std::min(*size, self.bytes.size() - self.pos);
        std::memcpy(buf, self.bytes.data() + self.pos, *size);
        self.pos += *size;
        return SZ_OK;
    }
    static SRes seek(ILookInStreamPtr p, Int64* pos, ESzSeek origin) {
        MemoryLookIn& self = of(p);
        const Int64 base = origin == SZ_SEEK_SET   ? 0
                           : origin == SZ_SEEK_CUR ? static_cast<Int64>(self.pos)
                                                   : static_cast<Int64>(self.bytes.size());
        if (*pos < -base || *pos > static_cast<Int64>(self.bytes.size()) - base) {
            return SZ_ERROR_READ;
        }
        self.pos = static_cast<std::size_t>(base + *pos);
        *pos = base + *pos;
        return SZ_OK;
    }
};

// Where the dictionary code of the block header at `at` lies, when that header asks for more
// than `fitting` gives. Only a header that 7-Zip reads as it stands counts: a damaged one is
// left for the unpacker to refuse.
std::optional<std::size_t> oversized_dictionary(std::string_view stream, std::uint64_t at,
                                                Byte fitting) {
    if (at >= stream.size() || stream[at] == 0) return std::nullopt;
    const std::size_t header_size = (static_cast<std::size_t>(Byte(stream[at])) + 1) * 4;
    if (stream.size() - at < header_size) return std::nullopt;
    const auto* header = reinterpret_cast<const Byte*>(stream.data() + at);
    CXzBlock block;
    if (XzBlock_Parse(&block, header) != SZ_OK) return std::nullopt;
    const CXzFilter& last = block.filters[XzBlock_GetNumFilters(&block) - 1];
    if (last.id != XZ_ID_LZMA2 || last.propsSize != 1 || last.props[0] > kLargestDictionaryProp ||
        last.props[0] <= fitting) {
        return std::nullopt;
    }
    // LZMA2 comes last and only zeros pad the filter list, so its code, not zero here, is the
    // last byte before the CRC-32 that is not zero.
    std::size_t code_at = header_size - 4;
    while (header[--code_at] == 0) {
    }
    return static_cast<std::size_t>(at) + code_at;
}

// The stream to decode: `stream` itself, or `copy` holding it with every block's dictionary
// lowered to `fitting` where it asks for more and the header's CRC-32 written anew. Each XZ
// stream's index, read from its end, tells where its blocks' headers lie; without a readable
// index for every stream the data is damaged.
std::expected<std::string_view, std::string> fit_dictionaries(std::string_view stream, Byte fitting,
                                                              std::string& copy) {
    MemoryLookIn source{
        {&MemoryLookIn::look, &MemoryLookIn::skip, &MemoryLookIn::read, &MemoryLookIn::seek},
        stream};
    CXzs streams;
    Xzs_Construct(&streams);
    const std::unique_ptr<CXzs, void (*)(CXzs*)> guard(
        &streams, [](CXzs* read) { Xzs_Free(read, &g_Alloc); });
    Int64 start = 0;
    if (Xzs_ReadBackward(&streams, &source.vt, &start, nullptr, &g_Alloc) != SZ_OK) {
        return damaged();
    }
    for (std::size_t s = 0; s < streams.num; ++s) {
        const CXzStream& xz = streams.streams[s];
        std::uint64_t header = xz.startOffset + XZ_STREAM_HEADER_SIZE;
        for (std::size_t b = 0; b < xz.numBlocks; ++b) {
            if (const auto code_at = oversized_dictionary(stream, header, fitting)) {
                if (copy.empty()) copy.assign(stream);
                auto* bytes = reinterpret_cast<Byte*>(copy.data() + header);
                copy[*code_at] = static_cast<char>(fitting);
                const std::size_t header_size = (std::size_t{bytes[0]} + 1) * 4;
                SetUi32(bytes + header_size - 4, CrcCalc(bytes, header_size - 4))
            }
            header += (xz.blocks[b].totalSize + 3) & ~std::uint64_t{3};
        }
    }
    if (copy.empty()) return stream;
    return std::string_view(copy);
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
    std::string copy;
    const auto fitted = fit_dictionaries(compressed, fitting, copy);
    if (!fitted) return std::unexpected(fitted.error());
    const std::string_view in = *fitted;

    BoundedAlloc memory;
    memory.limit =
        static_cast<std::size_t>(std::max(kDecoderMemoryCeiling, dictionary_size(fitting)));
    CXzUnpacker unpacker;
    XzUnpacker_Construct(&unpacker, &memory.vt);
    const std::unique_ptr<CXzUnpacker, void (*)(CXzUnpacker*)> guard(&unpacker, XzUnpacker_Free);
    std::size_t consumed = 0;
    EntryOutput out(declared, in.size());
    const auto decoded = run_steps(
        out, [&](char* target, std::size_t room) -> std::expected<StepResult, std::string> {
            SizeT written = room;
            SizeT used = in.size() - consumed;
            ECoderStatus status;
            const SRes result =
                XzUnpacker_Code(&unpacker, reinterpret_cast<Byte*>(target), &written,
                                reinterpret_cast<const Byte*>(in.data() + consumed), &used, True,
                                CODER_FINISH_ANY, &status);
            consumed += used;
            if (result == SZ_ERROR_MEM) {
                if (memory.refused != 0) {
                    return memory_limit_exceeded("XZ çözücüsü", memory.refused);
                }
                return out_of_memory();
            }
            if (result != SZ_OK) return damaged();
            const bool finished =
                consumed == in.size() && XzUnpacker_IsStreamWasFinished(&unpacker);
            return StepResult{written, finished, used > 0};
        });
    if (!decoded) return std::unexpected(decoded.error());
    return std::move(out).complete();
}

}  // namespace kx::zip
