// What the install makes of a release archive's app.exe, as one line of text: the content's
// size and CRC-32, or the reason it is refused.
#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

#include "update_archive.hpp"

namespace kx::test {

inline std::string read_as(const std::string& content) {
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    return "read " + std::to_string(content.size()) + " bytes, CRC-32 " + std::to_string(crc);
}

inline std::string take_outcome(std::string_view archive) {
    const auto taken =
        take_update_executable(archive, [](std::string_view name) { return name == "app.exe"; });
    return taken ? read_as(*taken) : "refused: " + taken.error();
}

}  // namespace kx::test
