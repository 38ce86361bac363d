// A toolkit context without a window or renderer, made current for as long as it lives: a display
// size, a frame's time and a built font atlas, which is all a frame of the toolkit needs.
#pragma once

#include <imgui.h>

namespace kx::platform::testing {

class HeadlessToolkit {
public:
    HeadlessToolkit() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~HeadlessToolkit() { ImGui::DestroyContext(); }
    HeadlessToolkit(const HeadlessToolkit&) = delete;
    HeadlessToolkit& operator=(const HeadlessToolkit&) = delete;
};

}  // namespace kx::platform::testing
