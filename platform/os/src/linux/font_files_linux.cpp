/*
 * Maps each font style to the system font files to try for it: one fixed path per style, and two
 * candidate paths for the symbol style.
 */
#include "kx/platform/font_files.hpp"

namespace kx::platform {

// Debian's fonts-dejavu-core and fonts-symbola.
std::vector<std::filesystem::path> system_font_stand_ins(FontStyle style) {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    switch (style) {
        case FontStyle::Regular:
            return {dejavu / "DejaVuSans.ttf"};
        case FontStyle::SemiBold:
            return {dejavu / "DejaVuSans-Bold.ttf"};
        case FontStyle::Monospace:
            return {dejavu / "DejaVuSansMono.ttf"};
        case FontStyle::Symbol:
            return {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
                    "/usr/share/fonts/truetype/symbola/Symbola.ttf"};
    }
    // Reached only for a style value outside the enumerators, and such a value gets no candidates.
    return {};
}

}  // namespace kx::platform
