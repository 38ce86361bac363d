#include "zip/decoder_memory.hpp"

#include <string>

#include "zip/zip_errors.hpp"

namespace kx::zip {
namespace {

// Sizes in whole KiB or MiB, rounded up, so a request just over the limit never reads as equal.
std::string size_text(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes >= kMiB) return std::to_string((bytes + kMiB - 1) / kMiB) + " MiB";
    return std::to_string((bytes + 1023) / 1024) + " KiB";
}

}  // namespace

std::unexpected<std::string> memory_limit_exceeded(std::string_view what, std::uint64_t wanted) {
    return std::unexpected("ZIP girdisinin " + std::string(what) + " " + size_text(wanted) +
                           " bellek istiyor; bu girdi için sınır " +
                           size_text(kDecoderMemoryCeiling));
}

}  // namespace kx::zip
