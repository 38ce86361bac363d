/*
 * Marks every mouse button up in the current toolkit context, doing nothing when there is none.
 */
#include "toolkit_mouse.hpp"

#include <imgui.h>

namespace kx::platform {

void release_toolkit_mouse_buttons() {
    if (ImGui::GetCurrentContext() == nullptr) return;
    for (bool& down : ImGui::GetIO().MouseDown) down = false;
}

}  // namespace kx::platform
