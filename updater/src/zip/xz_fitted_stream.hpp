// An XZ stream as 7-Zip's unpacker is to read it, with the dictionary of every block that asks
// for more than a given size lowered to it. Such a block header is read from a lowered copy of
// itself and every other byte from the stream in memory, which is never copied: an entry of
// 40 MB would otherwise cost another 40 MB while it is decoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::zip {

// LZMA2's code of its largest dictionary, 4 GiB - 1; a larger code is damage.
inline constexpr std::uint8_t kLargestLzma2DictionaryCode = 40;

class FittedXzStream {
public:
    // `fitting` is LZMA2's one-byte code of the largest dictionary a block may keep. Each XZ
    // stream's index, read from its end, tells where its blocks' headers lie; without a readable
    // index for every stream the data is damaged.
    static std::expected<FittedXzStream, std::string> find(std::string_view stream,
                                                           std::uint8_t fitting);

    std::size_t size() const { return stream_.size(); }

    // The bytes from `at` on, as far as they come from one place: up to the start of the next
    // lowered header, or within that header up to its end. `at` never goes back.
    std::string_view from(std::size_t at);

private:
    struct LoweredHeader {
        std::size_t at = 0;
        std::size_t size = 0;
        std::size_t code_at = 0;  // its dictionary's code, from the stream's start
    };

    FittedXzStream(std::string_view stream, std::uint8_t fitting,
                   std::vector<LoweredHeader> lowered)
        : stream_(stream), fitting_(fitting), lowered_(std::move(lowered)) {}

    std::string_view lowered_copy(const LoweredHeader& header);

    std::string_view stream_;
    std::uint8_t fitting_;
    std::vector<LoweredHeader> lowered_;  // in the stream's order, none overlapping the next
    std::size_t next_ = 0;                // the first of them that `from` has not passed
    std::array<char, 1024> copy_{};       // the largest block header XZ can state
    std::size_t copied_at_ = SIZE_MAX;    // where the header held in `copy_` lies
};

}  // namespace kx::zip
