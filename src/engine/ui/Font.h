// Fonts for texts: glyph metrics and a shared glyph atlas texture, from TrueType files (SDL2_ttf).
//
// A font is looked up by name: "<assets>/Fonts/<name>.ttf", then the system's DejaVu folder. The
// default font is "DejaVuSans" (packaged at build time). A font whose file cannot be found logs one error
// line and still lays text out with approximate metrics, drawing nothing.
//
// Glyphs are rasterised on first use into one atlas texture per font; when the atlas is full it is
// cleared and Version() changes, so texts rebuild their meshes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Math.h"
#include "engine/assets/Asset.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphInfo {
    float advance = 0;
    // Tight bounds relative to the pen position on the baseline (y up).
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Atlas coordinates (0..1, origin bottom-left); empty glyphs have none.
    Vec2 uvMin, uvMax;
    bool hasPixels = false;
};

class Font {
public:
    Font(std::string name, std::string file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font of that name (cached per engine).
    static std::shared_ptr<Font> Get(const std::string& name);
    static const char* DefaultName() { return "DejaVuSans"; }

    const std::string& Name() const { return name_; }
    bool HasFace() const { return !file_.empty(); }
    float Ascent(int size, bool bold) const;
    float Descent(int size, bool bold) const;  // negative
    float LineHeight(int size, bool bold) const;
    // Metrics of a character at a size and style, rasterising it when first needed.
    GlyphInfo Glyph(uint32_t codepoint, int size, bool bold);
    const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }
    uint64_t Version() const { return version_; }

private:
    TTF_Font* Face(int size, bool bold) const;
    void Pack(GlyphInfo& g, uint32_t codepoint, int size, bool bold);
    void ClearAtlas();

    std::string name_;
    std::string file_;
    std::string boldFile_;
    mutable std::map<std::pair<int, bool>, TTF_Font*> faces_;
    std::map<std::tuple<uint32_t, int, bool>, GlyphInfo> glyphs_;
    std::shared_ptr<Texture2D> atlas_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
