// Which renderers the start-up tries, from the KX_CIZICI environment variable.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kx/platform/renderer.hpp"

namespace kx {

using platform::Renderer;

// The renderers to try, in order, for the variable's value (none when unset). A value that is
// not valid UTF-8 counts as unset. Otherwise it is trimmed of Unicode white space and its ASCII
// letters lower-cased: "gl", "opengl" or the OpenGL library's short name give [OpenGL];
// "dx12" or the GPU library's short name give [Direct3D12]; anything else, empty included,
// gives [Direct3D12, OpenGL].
std::vector<Renderer> choose_renderers(std::optional<std::string_view> value);

}  // namespace kx
