// The toolkit context of one native window: its Dear ImGui context, its zoom factor and its font
// atlas. Nothing here touches a window, so it also lives in tests without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kx/platform/files.hpp"

struct ImGuiContext;
struct ImFont;

namespace kx::platform {

enum class FontFamily : std::uint8_t { Proportional, Monospace };

// The characters a font holds: All, every letter and symbol the program draws; Amounts, what an
// amount shows (digits, signs, currency signs, "—", "…") and the characters given to
// add_characters for it; Drawn, only the characters given for it (large text of a few fixed
// words), with the space, "?" and "…".
enum class GlyphSet : std::uint8_t { All, Amounts, Drawn };

// Opens a whole TrueType/OpenType file; nothing when it cannot be read.
using FontReader = std::function<std::optional<MappedFile>()>;

class GuiContext {
public:
    // Creates a Dear ImGui context (made current) with the toolkit's .ini persistence turned
    // off, zoom 1 and no registered fonts.
    GuiContext();
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    ImGuiContext* imgui() const noexcept;
    // Makes this context the current Dear ImGui context.
    void make_current() const noexcept;

    // The zoom factor: every size of the interface, text included, is multiplied by it on screen.
    float zoom() const noexcept;
    // The zoom the window draws with: zoom() when it is finite and above 0, else 1.
    float drawing_zoom() const noexcept;
    // Sets the zoom factor when it differs from the current one (or either is NaN); returns true
    // then. The window lays itself out anew and the fonts are rasterised again before the next
    // frame.
    bool set_zoom(float zoom) noexcept;

    // Registers a font under a name, replacing an earlier font of that name. Its file is opened
    // each time the atlas is built and closed once the glyphs are.
    void register_font(std::string name, FontReader read);
    // Sets the ordered font names of a family: a glyph is drawn with the first font that has
    // it. Names without registered bytes are skipped; a family with no usable font draws with
    // the toolkit's built-in font.
    void set_family(FontFamily family, std::vector<std::string> names);

    // Takes over the other context's fonts, families and amount characters, for a window that
    // draws the same text.
    void share_fonts_from(const GuiContext& other);

    // Adds the characters of a text (UTF-8) to a glyph set that lacks them (All holds what it
    // holds); when one is new, the atlas is built again before the next frame. An amount's
    // currency symbol is free text, so the Amounts set follows what amounts show instead of
    // holding every letter.
    void add_characters(GlyphSet glyphs, std::string_view text);

    // The font of a family at a size in points, for ImGui::PushFont, valid until the frame ends.
    // The first request of a family, size and glyph set is answered with the nearest font
    // already in the atlas (the default font while there is none); the atlas gets an entry for
    // it before the next frame. Asked before the first frame, it is in the first atlas.
    ImFont* font(FontFamily family, float size_points, GlyphSet glyphs = GlyphSet::All);

    // True when the atlas must be rebuilt before the next frame (new fonts, family, size or zoom).
    bool fonts_outdated() const noexcept;
    // Rebuilds the atlas for the current zoom; the renderer then uploads its texture again and
    // frees the atlas's pixels, which it no longer needs.
    // Called by the window between frames, and by tests.
    void rebuild_fonts();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kx::platform
