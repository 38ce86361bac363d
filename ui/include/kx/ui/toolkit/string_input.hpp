// The toolkit's text fields bound to a std::string that grows as the user types, in the theme's
// field look.
#pragma once

#include <imgui.h>

#include <string>

namespace kx::tk {

// The theme's look for the toolkit field with this id begun while it lives: its text in `text`
// (the toolkit's own text colour is `text2`, the labels' colour) and its frame's 1-point outline
// in the accent while the pointer rests on it or it is being edited. The toolkit knows the
// pointer from the frame before, and the program draws one frame more after any input.
class FieldLook {
public:
    explicit FieldLook(const char* id);
    ~FieldLook();
    FieldLook(const FieldLook&) = delete;
    FieldLook& operator=(const FieldLook&) = delete;

private:
    int pushed_ = 0;
};

// A single-line field showing hint while the text is empty (hint may be null). True in the
// frame the text changed.
bool input_string(const char* id, std::string& text, const char* hint,
                  ImGuiInputTextFlags flags = 0);

// A multi-line field of the given size (0 = the toolkit's default). True when the text changed.
bool input_string_multiline(const char* id, std::string& text, ImVec2 size,
                            ImGuiInputTextFlags flags = 0);

}  // namespace kx::tk
