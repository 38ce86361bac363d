// The archives of tests/data/zip_methods, made by other tools, and the means to forge one of
// their recorded fields.
#pragma once

#include <cstdint>
#include <cstdio>
#include <expected>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "update_archive.hpp"

namespace kx::test {

// The forty lines of app.exe that make_archives.sh and make_forged_xz.py write.
inline std::string program_lines() {
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        char line[80];
        std::snprintf(line, sizeof line,
                      "MZ stand-in line %02d: the same words again and again, %d times over.\n", i,
                      i * i);
        lines += line;
    }
    return lines;
}

// The text of app.exe in every archive of the folder: the lines, a run of 33,000 letters and the
// lines again, which Deflate64 copies from further back than Deflate can.
inline std::string program_text() {
    return program_lines() + std::string(33000, 'Z') + program_lines();
}

inline std::string read_archive(const std::string& name) {
    std::ifstream in(std::string(KX_TEST_DATA_DIR) + "/zip_methods/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The archive's app.exe, as the install takes it.
inline std::expected<std::string, std::string> take_app(const std::string& archive) {
    return take_update_executable(archive, [](std::string_view name) { return name == "app.exe"; });
}

inline std::uint32_t read_le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

inline void write_le(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The offset of a field of the archive's one central directory record.
inline std::size_t central_field(const std::string& archive, std::size_t field) {
    return read_le(archive, archive.rfind("PK\x05\x06") + 16, 4) + field;
}

// Where the data of the archive's first entry starts.
inline std::size_t first_entry_data(const std::string& archive) {
    return 30 + read_le(archive, 26, 2) + read_le(archive, 28, 2);
}

}  // namespace kx::test
