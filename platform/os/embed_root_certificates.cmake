# Writes the PEM bundle INPUT into OUTPUT as a C++ source defining built_in_root_certificates().
# The text goes in as a byte array, since a string literal of this size exceeds what some
# compilers accept.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "Empty root certificate bundle: ${INPUT}")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.
#include \"root_certificates.hpp\"

namespace kx::platform::detail {
namespace {
constexpr unsigned char ROOTS[] = {
${bytes}};
}  // namespace

std::string_view built_in_root_certificates() noexcept {
    return {reinterpret_cast<const char*>(ROOTS), sizeof ROOTS};
}

}  // namespace kx::platform::detail
")
