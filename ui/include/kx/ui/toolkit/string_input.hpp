// The toolkit's text fields bound to a std::string that grows as the user types.
#pragma once

#include <imgui.h>

#include <string>

namespace kx::tk {

// A single-line field showing hint while the text is empty (hint may be null). True in the
// frame the text changed.
bool input_string(const char* id, std::string& text, const char* hint,
                  ImGuiInputTextFlags flags = 0);

// A multi-line field of the given size (0 = the toolkit's default). True when the text changed.
bool input_string_multiline(const char* id, std::string& text, ImVec2 size,
                            ImGuiInputTextFlags flags = 0);

}  // namespace kx::tk
