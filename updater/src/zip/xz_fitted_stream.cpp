#include "zip/xz_fitted_stream.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "C/7zCrc.h"
#include "C/Alloc.h"
#include "C/CpuArch.h"
#include "C/Xz.h"
#include "zip/zip_errors.hpp"

namespace kx::zip {
namespace {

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
    if (last.id != XZ_ID_LZMA2 || last.propsSize != 1 ||
        last.props[0] > kLargestLzma2DictionaryCode || last.props[0] <= fitting) {
        return std::nullopt;
    }
    // LZMA2 comes last and only zeros pad the filter list, so its code, not zero here, is the
    // last byte before the CRC-32 that is not zero.
    std::size_t code_at = header_size - 4;
    while (header[--code_at] == 0) {
    }
    return static_cast<std::size_t>(at) + code_at;
}

}  // namespace

std::expected<FittedXzStream, std::string> FittedXzStream::find(std::string_view stream,
                                                                std::uint8_t fitting) {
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
    // The backward reader lists the last stream first. An index that lies about its blocks may
    // lead to a header inside the one before; that one is left as it stands, since a byte can
    // be read from one place only.
    std::vector<LoweredHeader> lowered;
    for (std::size_t s = streams.num; s-- > 0;) {
        const CXzStream& xz = streams.streams[s];
        std::uint64_t header = xz.startOffset + XZ_STREAM_HEADER_SIZE;
        for (std::size_t b = 0; b < xz.numBlocks; ++b) {
            const bool apart = lowered.empty() || header >= lowered.back().at + lowered.back().size;
            if (const auto code_at = oversized_dictionary(stream, header, fitting);
                code_at && apart) {
                const auto at = static_cast<std::size_t>(header);
                lowered.push_back({at, (std::size_t{Byte(stream[at])} + 1) * 4, *code_at});
            }
            header += (xz.blocks[b].totalSize + 3) & ~std::uint64_t{3};
        }
    }
    return FittedXzStream(stream, fitting, std::move(lowered));
}

std::string_view FittedXzStream::from(std::size_t at) {
    while (next_ < lowered_.size() && at >= lowered_[next_].at + lowered_[next_].size) ++next_;
    if (next_ == lowered_.size()) return stream_.substr(at);
    const LoweredHeader& header = lowered_[next_];
    if (at < header.at) return stream_.substr(at, header.at - at);
    return lowered_copy(header).substr(at - header.at);
}

std::string_view FittedXzStream::lowered_copy(const LoweredHeader& header) {
    if (copied_at_ != header.at) {
        std::memcpy(copy_.data(), stream_.data() + header.at, header.size);
        copy_[header.code_at - header.at] = static_cast<char>(fitting_);
        auto* bytes = reinterpret_cast<Byte*>(copy_.data());
        SetUi32(bytes + header.size - 4, CrcCalc(bytes, header.size - 4)) copied_at_ = header.at;
    }
    return {copy_.data(), header.size};
}

}  // namespace kx::zip
