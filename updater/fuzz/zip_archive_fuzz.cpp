// The release archive reader: any bytes must give an archive or a message, every entry must
// open or fail cleanly, and no read may produce more than its limit or read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zip/zip_archive.hpp"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr std::uint64_t kLimit = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto archive = kx::zip::Archive::open(bytes);
    if (!archive) {
        require(!archive.error().empty());
        return 0;
    }
    for (std::size_t i = 0; i < archive->entry_count(); ++i) {
        const auto entry = archive->open_entry(i);
        if (!entry) continue;
        require(entry->compressed.data() >= bytes.data() &&
                entry->compressed.data() + entry->compressed.size() <= bytes.data() + size);
        const auto content = archive->read(*entry, kLimit);
        if (content) {
            require(content->size() == archive->record(i).uncompressed_size);
            require(content->size() <= kLimit);
        } else {
            require(!content.error().empty());
        }
    }
    return 0;
}
