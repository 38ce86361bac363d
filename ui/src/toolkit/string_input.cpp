#include "kx/ui/toolkit/string_input.hpp"

#include <imgui_internal.h>

#include "kx/ui/theme.hpp"

namespace kx::tk {
namespace {

// The toolkit edits a char buffer; when the text outgrows it, it asks for a bigger one here.
int grow_string(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

}  // namespace

// The outline is the frame's own border in another colour: a multi-line field draws its frame
// in a child window of its own, over anything drawn around it afterwards.
FieldLook::FieldLook(const char* id) {
    const ThemeColors& colors = installed_theme_colors();
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(colors.text));
    pushed_ = 1;
    const ImGuiID item = ImGui::GetID(id);
    if (ImGui::GetActiveID() == item || ImGui::GetHoveredID() == item) {
        ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec4(colors.accent));
        pushed_ = 2;
    }
}

FieldLook::~FieldLook() {
    ImGui::PopStyleColor(pushed_);
}

bool input_string(const char* id, std::string& text, const char* hint, ImGuiInputTextFlags flags) {
    const FieldLook look(id);
    return ImGui::InputTextWithHint(id, hint, text.data(), text.capacity() + 1,
                                    flags | ImGuiInputTextFlags_CallbackResize, grow_string, &text);
}

bool input_string_multiline(const char* id, std::string& text, ImVec2 size,
                            ImGuiInputTextFlags flags) {
    const FieldLook look(id);
    return ImGui::InputTextMultiline(id, text.data(), text.capacity() + 1, size,
                                     flags | ImGuiInputTextFlags_CallbackResize, grow_string,
                                     &text);
}

}  // namespace kx::tk
