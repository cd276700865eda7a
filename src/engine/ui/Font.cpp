/*
 * Loads fonts by name and draws their glyphs on demand into one texture per font. Get finds or
 * creates the shared Font, Face opens a sized face when first needed, and Glyph measures a
 * character and has Pack copy its pixels into the atlas. Faces and glyphs are cached by clamped
 * size and boldness. When the atlas fills up it is wiped and its version raised, which makes
 * texture coordinates handed out earlier stale.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;

bool EnsureTtf() {
    // Tried once per process; a failure is remembered and not retried.
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

std::string FindFontFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates;
    // The project's own Fonts folder comes first, so a file there wins over a system font of the
    // same name.
    if (Engine::HasCurrent() && !Application::AssetsPath().empty()) {
        candidates.push_back(fs::path(Application::AssetsPath()) / "Fonts" / (name + ".ttf"));
    }
    candidates.push_back(fs::path("/usr/share/fonts/truetype/dejavu") / (name + ".ttf"));
    for (auto& p : candidates) {
        // The error-code overload reports an unreadable path as not a file instead of throwing.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

int ClampSize(int size) { return std::clamp(size, 1, 300); }

// Per-engine cache of fonts by name.
struct FontLibrary {
    std::map<std::string, std::shared_ptr<Font>> fonts;
};

}  // namespace

Font::Font(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {
    atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize);
    atlas_->SetName("Font " + name_);
    if (!file_.empty()) {
        std::string bold = FindFontFile(name_ + "-Bold");
        boldFile_ = bold;
    }
}

Font::~Font() {
    for (auto& [key, face] : faces_) {
        // Once SDL_ttf has been shut down its faces may no longer be closed, hence the check.
        if (face && TTF_WasInit()) TTF_CloseFont(face);
    }
}

std::shared_ptr<Font> Font::Get(const std::string& requested) {
    std::string name = requested.empty() ? DefaultName() : requested;
    auto& lib = Engine::Current().GetService<FontLibrary>();
    // A reference into the map, so filling it below stores the font. A font whose file was not
    // found is stored too, so the error is logged once per name.
    auto& slot = lib.fonts[name];
    if (slot) return slot;
    std::string file = EnsureTtf() ? FindFontFile(name) : std::string();
    if (file.empty()) Debug::LogError("Font '" + name + "' was not found; texts using it are laid out but not drawn");
    slot = std::make_shared<Font>(name, file);
    return slot;
}

TTF_Font* Font::Face(int size, bool bold) const {
    if (file_.empty()) return nullptr;
    size = ClampSize(size);
    auto key = std::make_pair(size, bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    const std::string& file = bold && !boldFile_.empty() ? boldFile_ : file_;
    TTF_Font* face = TTF_OpenFont(file.c_str(), size);
    // Without a bold file, SDL_ttf thickens the regular face instead.
    if (face && bold && boldFile_.empty()) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    // A failed open is cached as null as well, so the file is not tried again for each glyph.
    faces_[key] = face;
    return face;
}

float Font::Ascent(int size, bool bold) const {
    if (TTF_Font* f = Face(size, bold)) return static_cast<float>(TTF_FontAscent(f));
    return 0.8f * static_cast<float>(ClampSize(size));
}

float Font::Descent(int size, bool bold) const {
    if (TTF_Font* f = Face(size, bold)) return static_cast<float>(TTF_FontDescent(f));
    return -0.2f * static_cast<float>(ClampSize(size));
}

float Font::LineHeight(int size, bool bold) const {
    if (TTF_Font* f = Face(size, bold)) return static_cast<float>(TTF_FontLineSkip(f));
    return 1.17f * static_cast<float>(ClampSize(size));
}

void Font::ClearAtlas() {
    glyphs_.clear();
    if (SDL_Surface* s = atlas_->Surface()) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // The pen starts at 1 to leave an empty pixel along the edge, so that filtering does not pick
    // up neighbouring texels.
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++version_;
    atlas_->MarkChanged();
}

GlyphInfo Font::Glyph(uint32_t cp, int size, bool bold) {
    size = ClampSize(size);
    auto key = std::make_tuple(cp, size, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo g;
    TTF_Font* face = Face(size, bold);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (face && TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
        g.minX = static_cast<float>(minx);
        g.maxX = static_cast<float>(maxx);
        g.minY = static_cast<float>(miny);
        g.maxY = static_cast<float>(maxy);
        // Characters without ink, such as a space, keep their advance but take no atlas room.
        if (maxx > minx && maxy > miny) Pack(g, cp, size, bold);
    } else {
        // Estimated box when there is no face or no metrics: at size 20 a space advances 6, any
        // other character 11 with a height of 14.
        g.advance = cp == ' ' ? 0.3f * size : 0.55f * size;
        g.maxX = g.advance;
        g.maxY = 0.7f * size;
    }
    // Stored only after Pack, which may clear the whole cache; an entry added earlier would be
    // lost with it.
    return glyphs_.emplace(key, g).first->second;
}

// Needs a face that opens for this size, which Glyph has checked. On an early return the glyph
// keeps its metrics and only its pixels are missing.
void Font::Pack(GlyphInfo& g, uint32_t cp, int size, bool bold) {
    TTF_Font* face = Face(size, bold);
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
    if (!cell) return;
    // A fixed format of four bytes per pixel lets the rows below be copied as plain memory.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(cell);
    if (!rgba) return;
    // The cell's top row is the ascent line and its x origin the pen position.
    int ascent = TTF_FontAscent(face);
    int x0 = std::max(0, static_cast<int>(g.minX)), x1 = std::min(rgba->w, static_cast<int>(g.maxX));
    // Metrics count up from the baseline, rows down from the top: ascent 15, maxY 11 and minY -3
    // give rows 4 up to 18.
    int y0 = std::max(0, ascent - static_cast<int>(g.maxY)), y1 = std::min(rgba->h, ascent - static_cast<int>(g.minY));
    int w = x1 - x0, h = y1 - y0;
    // Anything that passes fits into an empty atlas with its margins, so clearing below is sure to
    // make room.
    if (w <= 0 || h <= 0 || w + 2 > kAtlasSize || h + 2 > kAtlasSize) {
        SDL_FreeSurface(rgba);
        return;
    }
    // Starts a new row under the tallest glyph of this one: pen 1000 with width 30 would reach
    // 1031, past 1024.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        // Full: start over; texts notice the new version and lay out again.
        ClearAtlas();
    }
    SDL_Surface* atlas = atlas_->Surface();
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by pitch, since a surface may pad them beyond width times four.
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + (y0 + row) * rgba->pitch + x0 * 4;
        uint8_t* dst = static_cast<uint8_t*>(atlas->pixels) + (penY_ + row) * atlas->pitch + penX_ * 4;
        std::memcpy(dst, src, static_cast<size_t>(w) * 4);
    }
    SDL_FreeSurface(rgba);
    // Atlas rows run top-down in the surface; texture coordinates have their origin at the bottom.
    float inv = 1.0f / kAtlasSize;
    g.uvMin = {penX_ * inv, 1.0f - (penY_ + h) * inv};
    g.uvMax = {(penX_ + w) * inv, 1.0f - penY_ * inv};
    // The box is narrowed to the pixels really copied, so a quad drawn from it matches the texture
    // coordinates without stretching.
    g.minX = static_cast<float>(x0);
    g.maxX = static_cast<float>(x0 + w);
    g.maxY = static_cast<float>(ascent - y0);
    g.minY = static_cast<float>(ascent - y1);
    g.hasPixels = true;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    atlas_->MarkChanged();
}

}  // namespace engine
