#include "kx/ui/renderer_choice.hpp"

#include <string>

#include "kx/text.hpp"

namespace kx {

// A missing value, one that is not valid UTF-8, or an unknown name gives both renderers,
// Direct3D12 first. A known name is trimmed and lower-cased before matching and picks only that
// renderer; for example " OpenGL " gives OpenGL alone.
std::vector<Renderer> choose_renderers(std::optional<std::string_view> value) {
    if (!value || !is_valid_utf8(*value)) return {Renderer::Direct3D12, Renderer::OpenGL};
    const std::string wanted = to_lower_ascii(trim_white_space(*value));
    if (wanted == "gl" || wanted == "opengl" ||
        wanted == platform::renderer_library_name(Renderer::OpenGL)) {
        return {Renderer::OpenGL};
    }
    if (wanted == "dx12" || wanted == platform::renderer_library_name(Renderer::Direct3D12)) {
        return {Renderer::Direct3D12};
    }
    return {Renderer::Direct3D12, Renderer::OpenGL};
}

}  // namespace kx
