#include "kx/platform/gui_context.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <utility>

namespace kx::platform {
namespace {

// Turkish letters and every symbol the screens draw; the atlas holds nothing else, so a glyph
// missing here shows as the fallback box whatever the font has.
// clang-format off
const ImWchar kAllGlyphs[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1 (ç ö ü × · ±)
    0x0100, 0x017F,  // Latin Extended-A (ğ Ğ ı İ ş Ş)
    0x2010, 0x205E,  // dashes, bullet, ellipsis, per mille
    0x20A0, 0x20C0,  // currency signs (₺)
    // Single symbols rather than their whole blocks: every size of every family holds each
    // glyph listed here, so the blocks made the atlas many times larger and slower to build.
    0x2190, 0x2193,  // arrows ← ↑ → ↓
    0x2212, 0x2212,  // minus sign −
    0x2318, 0x2318,  // ⌘
    0x232B, 0x232B,  // ⌫
    0x2500, 0x2500,  // ─
    0x25A1, 0x25A1,  // □
    0x25A3, 0x25A4,  // ▣ ▤
    0x25C8, 0x25C9,  // ◈ ◉
    0x25CE, 0x25CF,  // ◎ ●
    0x26A0, 0x26A0,  // ⚠
    0x2713, 0x2713,  // ✓
    0x2750, 0x2750,  // ❐
    0x29C9, 0x29C9,  // ⧉
    0,
};
// clang-format on

// The digits and signs of an amount, the currency signs (₺), the dash that stands for no amount
// and the ellipsis of a cut one. The largest sizes hold only these and the characters amounts
// were drawn with (the currency symbol is free text), since each glyph of them costs as much
// atlas as several small ones.
constexpr ImWchar kAmountGlyphs[] = {
    0x0020, 0x0040,  // space, signs, digits
    0x00A2, 0x00A5,  // ¢ £ ¤ ¥
    0x2014, 0x2014,  // —
    0x2026, 0x2026,  // …
    0x20A0, 0x20C0,  // currency signs
    0x2212, 0x2212,  // minus sign −
};

// Large display text of a few fixed words holds what it is given and the toolkit's own needs: the
// space, the fallback "?" and the ellipsis of a cut text.
constexpr ImWchar kDrawnGlyphs[] = {
    0x0020, 0x0020,  // space
    0x003F, 0x003F,  // ?
    0x2026, 0x2026,  // …
};

// The ranges a glyph set that takes added characters starts from (All takes none).
std::span<const ImWchar> base_glyphs(GlyphSet glyphs) {
    if (glyphs == GlyphSet::Amounts) return kAmountGlyphs;
    return kDrawnGlyphs;
}

bool in_ranges(std::span<const ImWchar> ranges, ImWchar c) {
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        if (c >= ranges[i] && c <= ranges[i + 1]) return true;
    }
    return false;
}

// From this many pixels up a glyph is wide enough that drawing it between two pixels blurs it
// no more than the horizontal oversampling would sharpen it; below it the oversampling keeps
// small text crisp at any position.
constexpr float kOversampledBelowPixels = 20.0f;

constexpr float kDefaultSize = 14.0f;

struct FontKey {
    FontFamily family;
    float size;
    GlyphSet glyphs;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

}  // namespace

struct GuiContext::Impl {
    ImGuiContext* ctx = nullptr;
    float zoom = 1.0f;
    // Shared with the contexts of other windows that draw the same fonts.
    std::map<std::string, FontReader> font_readers;
    std::vector<std::string> families[2];
    std::vector<FontKey> wanted{{FontFamily::Proportional, kDefaultSize, GlyphSet::All}};
    std::vector<std::pair<FontKey, ImFont*>> built;
    // Per glyph set, the characters given beyond its base glyphs, and the ranges the atlas
    // builds its fonts from, which must live as long as the atlas reads them.
    std::vector<ImWchar> extras[3];
    std::vector<ImWchar> ranges[3];
    bool outdated = true;

    float drawing_zoom() const { return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0f; }

    const ImWchar* glyph_ranges(GlyphSet glyphs) {
        if (glyphs == GlyphSet::All) return kAllGlyphs;
        std::vector<ImWchar>& built_ranges = ranges[static_cast<int>(glyphs)];
        if (built_ranges.empty()) {
            const std::span<const ImWchar> base = base_glyphs(glyphs);
            built_ranges.assign(base.begin(), base.end());
            for (ImWchar c : extras[static_cast<int>(glyphs)]) {
                built_ranges.insert(built_ranges.end(), {c, c});
            }
            built_ranges.push_back(0);
        }
        return built_ranges.data();
    }

    // Every font the families name, opened for one build of the atlas. Kept open between builds
    // they would hold the pages read, which only a change of zoom or size needs again.
    std::map<std::string, MappedFile> open_family_fonts() const {
        std::map<std::string, MappedFile> files;
        for (const auto& names : families) {
            for (const std::string& name : names) {
                auto reader = font_readers.find(name);
                if (reader == font_readers.end() || files.contains(name)) continue;
                if (auto file = reader->second(); file && !file->bytes().empty()) {
                    files.emplace(name, std::move(*file));
                }
            }
        }
        return files;
    }

    ImFont* add_to_atlas(ImFontAtlas& atlas, const FontKey& key,
                         const std::map<std::string, MappedFile>& files) {
        const float pixels = key.size * drawing_zoom();
        ImFont* font = nullptr;
        for (const std::string& name : families[static_cast<int>(key.family)]) {
            auto it = files.find(name);
            if (it == files.end()) continue;
            const std::string_view bytes = it->second.bytes();
            ImFontConfig config;
            // Told that it does not own the bytes, the atlas copies the whole file, once per
            // size: tens of megabytes. Told that it does, it takes them as they are; the entry
            // then says otherwise, so that the atlas never frees the bytes of this build.
            config.FontDataOwnedByAtlas = true;
            config.MergeMode = font != nullptr;
            config.OversampleH = pixels < kOversampledBelowPixels ? 2 : 1;
            // The atlas only reads the bytes, which are mapped read-only.
            void* data = const_cast<char*>(bytes.data());
            ImFont* added = atlas.AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), pixels,
                                                       &config, glyph_ranges(key.glyphs));
            atlas.ConfigData.back().FontDataOwnedByAtlas = false;
            if (font == nullptr) font = added;
        }
        if (font == nullptr) {
            ImFontConfig config;
            config.SizePixels = pixels;
            font = atlas.AddFontDefault(&config);
        }
        return font;
    }
};

GuiContext::GuiContext() : impl_(std::make_unique<Impl>()) {
    impl_->ctx = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl_->ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
}

GuiContext::~GuiContext() {
    ImGui::DestroyContext(impl_->ctx);
}

ImGuiContext* GuiContext::imgui() const noexcept {
    return impl_->ctx;
}

void GuiContext::make_current() const noexcept {
    ImGui::SetCurrentContext(impl_->ctx);
}

float GuiContext::zoom() const noexcept {
    return impl_->zoom;
}

float GuiContext::drawing_zoom() const noexcept {
    return impl_->drawing_zoom();
}

bool GuiContext::set_zoom(float zoom) noexcept {
    if (zoom == impl_->zoom) return false;
    impl_->zoom = zoom;
    impl_->outdated = true;
    return true;
}

void GuiContext::register_font(std::string name, FontReader read) {
    impl_->font_readers[std::move(name)] = std::move(read);
    impl_->outdated = true;
}

void GuiContext::set_family(FontFamily family, std::vector<std::string> names) {
    impl_->families[static_cast<int>(family)] = std::move(names);
    impl_->outdated = true;
}

void GuiContext::share_fonts_from(const GuiContext& other) {
    impl_->font_readers = other.impl_->font_readers;
    impl_->families[0] = other.impl_->families[0];
    impl_->families[1] = other.impl_->families[1];
    for (int set = 0; set < 3; ++set) {
        impl_->extras[set] = other.impl_->extras[set];
        impl_->ranges[set].clear();
    }
    impl_->outdated = true;
}

void GuiContext::add_characters(GlyphSet glyphs, std::string_view text) {
    if (glyphs == GlyphSet::All) return;
    const std::span<const ImWchar> base = base_glyphs(glyphs);
    std::vector<ImWchar>& extras = impl_->extras[static_cast<int>(glyphs)];
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        at += ImTextCharFromUtf8(&c, at, end);
        const auto glyph = static_cast<ImWchar>(c);
        if (c == 0 || in_ranges(base, glyph) || std::ranges::find(extras, glyph) != extras.end()) {
            continue;
        }
        extras.push_back(glyph);
        impl_->ranges[static_cast<int>(glyphs)].clear();
        impl_->outdated = true;
    }
}

ImFont* GuiContext::font(FontFamily family, float size_points, GlyphSet glyphs) {
    const FontKey key{family, size_points, glyphs};
    ImFont* nearest = nullptr;
    float distance = INFINITY;
    for (const auto& [built_key, font] : impl_->built) {
        if (built_key == key) return font;
        // A font with fewer glyphs than asked for would show boxes: it comes last.
        const bool lacks_glyphs = built_key.glyphs != glyphs && glyphs == GlyphSet::All;
        const float d = std::fabs(built_key.size - size_points) +
                        (built_key.family == family ? 0.0f : 1000.0f) +
                        (lacks_glyphs ? 2000.0f : 0.0f);
        if (d < distance) {
            distance = d;
            nearest = font;
        }
    }
    if (std::ranges::find(impl_->wanted, key) == impl_->wanted.end()) {
        impl_->wanted.push_back(key);
        impl_->outdated = true;
    }
    return nearest;
}

bool GuiContext::fonts_outdated() const noexcept {
    return impl_->outdated;
}

void GuiContext::rebuild_fonts() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(impl_->ctx);
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas& atlas = *io.Fonts;
    atlas.Clear();
    // The texture is as high as its glyphs need, not the next power of two: every renderer
    // takes any height, and the rounding left up to half of it empty.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    impl_->built.clear();
    const std::map<std::string, MappedFile> files = impl_->open_family_fonts();
    for (const FontKey& key : impl_->wanted) {
        impl_->built.emplace_back(key, impl_->add_to_atlas(atlas, key, files));
    }
    atlas.Build();
    // The built glyphs no longer need the font files, which are closed with this build; without
    // its inputs the atlas cannot build again from them behind the context's back.
    atlas.ClearInputData();
    // Glyphs are rasterised at size x zoom pixels and drawn at 1/zoom, so text stays sharp once
    // the renderer scales the frame up by the zoom again.
    for (auto& [key, font] : impl_->built) font->Scale = 1.0f / impl_->drawing_zoom();
    io.FontDefault = impl_->built.front().second;
    impl_->outdated = false;
    ImGui::SetCurrentContext(previous);
}

}  // namespace kx::platform
