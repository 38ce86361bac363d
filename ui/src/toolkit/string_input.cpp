#include "kx/ui/toolkit/string_input.hpp"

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

bool input_string(const char* id, std::string& text, const char* hint, ImGuiInputTextFlags flags) {
    return ImGui::InputTextWithHint(id, hint, text.data(), text.capacity() + 1,
                                    flags | ImGuiInputTextFlags_CallbackResize, grow_string, &text);
}

bool input_string_multiline(const char* id, std::string& text, ImVec2 size,
                            ImGuiInputTextFlags flags) {
    return ImGui::InputTextMultiline(id, text.data(), text.capacity() + 1, size,
                                     flags | ImGuiInputTextFlags_CallbackResize, grow_string,
                                     &text);
}

}  // namespace kx::tk
