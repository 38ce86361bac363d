#include "zip/sevenzip_methods.hpp"

#include <algorithm>
#include <cstring>
#include <new>

// 7-Zip's codecs speak its own COM-style interfaces, whose ids are defined here, once: this
// header goes before every header that declares them.
// clang-format off
#include "CPP/Common/MyInitGuid.h"
// clang-format on

#include "C/7zCrc.h"
#include "C/Sha256.h"
#include "C/XzCrc64.h"
#include "CPP/7zip/Common/StreamObjects.h"
#include "CPP/7zip/Compress/BZip2Decoder.h"
#include "CPP/7zip/Compress/DeflateDecoder.h"
#include "CPP/7zip/Compress/LzmaDecoder.h"
#include "CPP/7zip/Compress/PpmdZip.h"
#include "zip/decoder_memory.hpp"
#include "zip/entry_output.hpp"

namespace kx::zip {
namespace {

constexpr std::uint16_t kDeflate64 = 9;
constexpr std::uint16_t kBzip2 = 12;
constexpr std::uint16_t kLzma = 14;
constexpr std::uint16_t kPpmd = 98;

// Keeps no more than the declared size: a write past it is refused, which stops the decoder.
class DeclaredSizeSink final : public ISequentialOutStream, public CMyUnknownImp {
    Z7_IFACES_IMP_UNK_1(ISequentialOutStream)
public:
    explicit DeclaredSizeSink(EntryOutput& out) : out_(out) {}
    bool overflowed = false;
    bool out_of_memory = false;

private:
    EntryOutput& out_;
};

Z7_COM7F_IMF(DeclaredSizeSink::Write(const void* data, UInt32 size, UInt32* written)) {
    if (written) *written = 0;
    try {
        if (!out_.append(data, size)) {
            overflowed = true;
            return E_FAIL;
        }
    } catch (const std::bad_alloc&) {
        out_of_memory = true;
        return E_OUTOFMEMORY;
    }
    if (written) *written = size;
    return S_OK;
}

// ZIP's LZMA data starts with the coder's version (2 bytes), the length of its properties (2
// bytes, always 5) and the properties: lc/lp/pb and the dictionary size.
constexpr std::size_t kLzmaHeaderSize = 4 + LZMA_PROPS_SIZE;

// ZIP's PPMd data starts with the model's size in MiB less one in eight bits: no model passes the
// ceiling, which 7-Zip's strongest level reaches.
static_assert((std::uint64_t{0xFF} + 1) << 20 <= kDecoderMemoryCeiling);

// The coder for the method, with the compressed data it reads (LZMA's header taken off).
std::expected<CMyComPtr<ICompressCoder>, std::string> make_coder(std::uint16_t method,
                                                                 std::string_view& compressed,
                                                                 std::uint64_t declared) {
    switch (method) {
        case kDeflate64:
            return CMyComPtr<ICompressCoder>(new NCompress::NDeflate::NDecoder::CCOMCoder64);
        case kBzip2:
            return CMyComPtr<ICompressCoder>(new NCompress::NBZip2::CDecoder);
        case kPpmd:
            return CMyComPtr<ICompressCoder>(new NCompress::NPpmdZip::CDecoder(true));
        default:
            break;
    }
    if (compressed.size() < kLzmaHeaderSize || compressed[2] != LZMA_PROPS_SIZE ||
        compressed[3] != 0) {
        return damaged();
    }
    Byte props[LZMA_PROPS_SIZE];
    std::memcpy(props, compressed.data() + 4, LZMA_PROPS_SIZE);
    // The whole output is at most the declared size, so no back-reference reaches further: a
    // larger dictionary is never used, and a forged one would only claim memory.
    const std::uint32_t dictionary = static_cast<std::uint32_t>(props[1]) | props[2] << 8 |
                                     props[3] << 16 | static_cast<std::uint32_t>(props[4]) << 24;
    const std::uint32_t needed =
        static_cast<std::uint32_t>(std::max<std::uint64_t>(declared, 1 << 12));
    if (dictionary > needed) {
        for (int i = 0; i < 4; ++i) props[1 + i] = static_cast<Byte>(needed >> (8 * i));
    }
    compressed.remove_prefix(kLzmaHeaderSize);
    auto* lzma = new NCompress::NLzma::CDecoder;
    CMyComPtr<ICompressCoder> coder = lzma;
    if (lzma->SetDecoderProperties2(props, LZMA_PROPS_SIZE) != S_OK) return damaged();
    return coder;
}

}  // namespace

bool read_by_7zip(std::uint16_t method) {
    return method == kDeflate64 || method == kBzip2 || method == kLzma || method == kPpmd;
}

// 7-Zip's own programs build these tables at start-up.
void prepare_7zip_tables() {
    static const bool tables_ready = [] {
        CrcGenerateTable();
        Crc64GenerateTable();
        Sha256Prepare();
        return true;
    }();
    (void)tables_ready;
}

std::expected<std::string, std::string> decode_with_7zip(std::uint16_t method,
                                                         std::string_view compressed,
                                                         std::uint64_t declared) {
    prepare_7zip_tables();
    EntryOutput out(declared, compressed.size());
    auto* sink = new DeclaredSizeSink(out);
    const CMyComPtr<ISequentialOutStream> sink_ref = sink;
    HRESULT result = S_FALSE;
    UInt64 consumed = 0;
    // The codecs report damaged data through their results, but may also throw (their input
    // buffers and allocations do); a failed allocation is told apart, as memory that ran out.
    try {
        const auto made = make_coder(method, compressed, declared);
        if (!made) return std::unexpected(made.error());
        const CMyComPtr<ICompressCoder>& coder = *made;
        // The stream must end where its data ends; LZMA may end without a mark, and then only
        // the declared size tells where.
        CMyComPtr<ICompressSetFinishMode> finish;
        coder.QueryInterface(IID_ICompressSetFinishMode, &finish);
        if (finish) finish->SetFinishMode(1);
        auto* source = new CBufInStream;
        const CMyComPtr<ISequentialInStream> source_ref = source;
        source->Init(reinterpret_cast<const Byte*>(compressed.data()), compressed.size());
        const UInt64 in_size = compressed.size();
        const UInt64 out_size = declared;
        result =
            coder->Code(source, sink, &in_size, method == kLzma ? &out_size : nullptr, nullptr);
        CMyComPtr<ICompressGetInStreamProcessedSize> processed;
        coder.QueryInterface(IID_ICompressGetInStreamProcessedSize, &processed);
        if (processed) processed->GetInStreamProcessedSize(&consumed);
    } catch (const std::bad_alloc&) {
        return out_of_memory();
    } catch (...) {
        return damaged();
    }
    if (sink->overflowed) return size_mismatch();
    if (sink->out_of_memory || result == E_OUTOFMEMORY) return out_of_memory();
    if (result != S_OK) return damaged();
    if (out.size() == declared && consumed != compressed.size()) return data_after_stream();
    return std::move(out).complete();
}

}  // namespace kx::zip
