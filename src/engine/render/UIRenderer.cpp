#include "engine/render/UIRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <set>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A pleasant colour chosen by the name, so that each missing sprite keeps its own colour.
Color PlaceholderColor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    float hue = static_cast<float>(h % 360);
    float s = 0.45f, v = 0.85f;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) { r = c; g = x; }
    else if (hue < 120) { r = x; g = c; }
    else if (hue < 180) { g = c; b = x; }
    else if (hue < 240) { g = x; b = c; }
    else if (hue < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m, 1};
}

// SDL's software renderer (2.26) writes past its target for a textured triangle of nearly the whole
// screen: textured quads larger than kMaxQuadSide pixels are drawn as a grid of smaller ones, their
// positions, colours and texture coordinates interpolated across the quad.
constexpr float kMaxQuadSide = 384;

SDL_Vertex Bilinear(const SDL_Vertex q[4], float s, float t) {
    // q: the quad's corners in mesh order (0, 1, 2, 3 around); s runs 0 -> 3 and 1 -> 2, t runs 0 -> 1.
    auto mix = [](float a, float b, float k) { return a + (b - a) * k; };
    auto at = [&](auto get) {
        float bottom = mix(get(q[0]), get(q[3]), s), top = mix(get(q[1]), get(q[2]), s);
        return mix(bottom, top, t);
    };
    SDL_Vertex v;
    v.position = {at([](const SDL_Vertex& x) { return x.position.x; }), at([](const SDL_Vertex& x) { return x.position.y; })};
    v.tex_coord = {at([](const SDL_Vertex& x) { return x.tex_coord.x; }), at([](const SDL_Vertex& x) { return x.tex_coord.y; })};
    auto channel = [&](auto get) { return static_cast<Uint8>(std::clamp(at(get) + 0.5f, 0.0f, 255.0f)); };
    v.color = {channel([](const SDL_Vertex& x) { return static_cast<float>(x.color.r); }),
               channel([](const SDL_Vertex& x) { return static_cast<float>(x.color.g); }),
               channel([](const SDL_Vertex& x) { return static_cast<float>(x.color.b); }),
               channel([](const SDL_Vertex& x) { return static_cast<float>(x.color.a); })};
    return v;
}

// False (and nothing changed) when no quad is too large.
bool SplitLargeQuads(std::vector<SDL_Vertex>& verts, const std::vector<int>& indices, std::vector<int>* outIndices) {
    // Meshes are quads of four vertices drawn as 0,1,2 and 2,3,0.
    if (verts.size() % 4 != 0 || indices.size() != verts.size() / 4 * 6) return false;
    bool any = false;
    for (size_t q = 0; q < verts.size() && !any; q += 4) {
        float x0 = verts[q].position.x, x1 = x0, y0 = verts[q].position.y, y1 = y0;
        for (size_t k = 1; k < 4; ++k) {
            x0 = std::min(x0, verts[q + k].position.x), x1 = std::max(x1, verts[q + k].position.x);
            y0 = std::min(y0, verts[q + k].position.y), y1 = std::max(y1, verts[q + k].position.y);
        }
        any = x1 - x0 > kMaxQuadSide || y1 - y0 > kMaxQuadSide;
    }
    if (!any) return false;
    std::vector<SDL_Vertex> outVerts;
    outIndices->clear();
    for (size_t q = 0; q < verts.size(); q += 4) {
        const SDL_Vertex* c = &verts[q];
        auto side = [](SDL_FPoint a, SDL_FPoint b) { return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)); };
        int ns = std::max(1, static_cast<int>(std::ceil(std::max(side(c[0].position, c[3].position), side(c[1].position, c[2].position)) / kMaxQuadSide)));
        int nt = std::max(1, static_cast<int>(std::ceil(std::max(side(c[0].position, c[1].position), side(c[3].position, c[2].position)) / kMaxQuadSide)));
        int base = static_cast<int>(outVerts.size());
        for (int j = 0; j <= nt; ++j) {
            for (int i = 0; i <= ns; ++i) outVerts.push_back(Bilinear(c, static_cast<float>(i) / ns, static_cast<float>(j) / nt));
        }
        for (int j = 0; j < nt; ++j) {
            for (int i = 0; i < ns; ++i) {
                int a = base + j * (ns + 1) + i, b = a + ns + 1;
                outIndices->insert(outIndices->end(), {a, b, b + 1, b + 1, a + 1, a});
            }
        }
    }
    verts = std::move(outVerts);
    return true;
}

// A picture that is not packaged is drawn as a placeholder every frame but reported once.
void ReportMissingPicture(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) Debug::LogWarning("No picture '" + name + "': drawn as a placeholder");
}

char InitialOf(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    for (char ch : last) {
        if (std::isalnum(static_cast<unsigned char>(ch))) return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return '?';
}

void SetClip(SDL_Renderer* r, const UIDrawItem& item, int screenHeight) {
    if (!item.clipped) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::floor(item.clip.x)),
                  static_cast<int>(std::floor(screenHeight - item.clip.yMax())),
                  static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
    if (rect.w <= 0 || rect.h <= 0) rect = {0, 0, 0, 0};
    SDL_RenderSetClipRect(r, &rect);
}

}  // namespace

UIRenderer::UIRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

UIRenderer::~UIRenderer() {
    for (auto& [k, t] : textures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
}

SDL_Texture* UIRenderer::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || !texture->HasPixels()) return nullptr;
    CachedTexture& slot = textures_[texture.get()];
    if (slot.texture && (slot.source.expired() || slot.source.lock() != texture)) {
        SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
    }
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                         texture->Height());
        if (!slot.texture) return nullptr;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        slot.source = texture;
        slot.generation = 0;
    }
    if (slot.generation != texture->Generation()) {
        SDL_Surface* s = texture->Surface();
        SDL_UpdateTexture(slot.texture, nullptr, s->pixels, s->pitch);
        slot.generation = texture->Generation();
    }
    return slot.texture;
}

void UIRenderer::Draw() {
    drawn_ = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UISystem* ui = UISystem::Find();
    if (ui) {
        for (const UIDrawItem& item : ui->DrawList()) {
            if (!item.visible || item.alpha <= 0) continue;
            SetClip(renderer_, item, h);
            DrawItem(item, h);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Drop textures whose source is gone.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UIRenderer::DrawItem(const UIDrawItem& item, int screenHeight) {
    Graphic* g = item.graphic;
    auto* image = dynamic_cast<Image*>(g);
    bool missingSprite = image && !image->spriteName().empty() && (!image->sprite() || !image->sprite()->HasPixels());
    if (missingSprite) ReportMissingPicture(image->spriteName());
    if (missingSprite && !(image->type() == Image::Type::Filled && image->fillAmount() < 1)) {
        DrawPlaceholder(item, screenHeight, image->spriteName());
        return;
    }
    const UIMesh& mesh = g->GetMesh();
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    Color tint = g->CanvasRendererColor();
    tint.a *= item.alpha;
    if (missingSprite) tint = Multiply(tint, PlaceholderColor(image->spriteName()));
    SDL_Texture* tex = missingSprite ? nullptr : TextureFor(g->MainTexture());
    std::vector<SDL_Vertex> verts;
    verts.reserve(mesh.vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        Vec2 p = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint(v.position));
        SDL_Vertex sv;
        sv.position = {p.x, static_cast<float>(screenHeight) - p.y};
        sv.color = ToSdl(Multiply(v.color.ToColor(), tint));
        sv.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
        verts.push_back(sv);
    }
    if (tex && CopyUprightQuads(tex, verts, mesh.indices)) {
        ++drawn_;
        return;
    }
    const std::vector<int>* indices = &mesh.indices;
    std::vector<int> split;
    if (tex && SplitLargeQuads(verts, mesh.indices, &split)) indices = &split;
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices->data(),
                       static_cast<int>(indices->size()));
    ++drawn_;
}

bool UIRenderer::CopyUprightQuads(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
    // Quads of four vertices drawn as 0,1,2 and 2,3,0.
    if (verts.size() % 4 != 0 || indices.size() != verts.size() / 4 * 6) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
    // A quad is copied when it is an upright rectangle showing an upright part of the texture in one
    // colour; the rest of the mesh goes as triangles, in mesh order.
    std::vector<SDL_Vertex> pending;
    std::vector<int> pendingIndices;
    auto flush = [&] {
        if (pending.empty()) return;
        std::vector<int> split;
        const std::vector<int>* use = &pendingIndices;
        if (SplitLargeQuads(pending, pendingIndices, &split)) use = &split;
        SDL_RenderGeometry(renderer_, tex, pending.data(), static_cast<int>(pending.size()), use->data(), static_cast<int>(use->size()));
        pending.clear();
        pendingIndices.clear();
    };
    for (size_t q = 0; q < verts.size(); q += 4) {
        const SDL_Vertex* c = &verts[q];
        float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, c[k].position.x), x1 = std::max(x1, c[k].position.x);
            y0 = std::min(y0, c[k].position.y), y1 = std::max(y1, c[k].position.y);
        }
        if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;  // nothing to draw (a space of a text)
        const SDL_Vertex* topLeft = nullptr;
        const SDL_Vertex* bottomRight = nullptr;
        bool upright = true;
        for (int k = 0; k < 4 && upright; ++k) {
            bool left = c[k].position.x == x0, right = c[k].position.x == x1;
            bool top = c[k].position.y == y0, bottom = c[k].position.y == y1;
            upright = (left || right) && (top || bottom) && std::memcmp(&c[k].color, &c[0].color, sizeof(SDL_Color)) == 0;
            if (left && top) topLeft = &c[k];
            if (right && bottom) bottomRight = &c[k];
        }
        // The other corners must carry the matching coordinates (no turn, no mirror).
        if (upright && topLeft && bottomRight && topLeft->tex_coord.x < bottomRight->tex_coord.x &&
            topLeft->tex_coord.y < bottomRight->tex_coord.y) {
            for (int k = 0; k < 4 && upright; ++k) {
                float u = c[k].position.x == x0 ? topLeft->tex_coord.x : bottomRight->tex_coord.x;
                float v = c[k].position.y == y0 ? topLeft->tex_coord.y : bottomRight->tex_coord.y;
                upright = std::fabs(c[k].tex_coord.x - u) < 1e-6f && std::fabs(c[k].tex_coord.y - v) < 1e-6f;
            }
        } else {
            upright = false;
        }
        if (!upright) {
            int base = static_cast<int>(pending.size());
            pending.insert(pending.end(), c, c + 4);
            for (int k = 0; k < 6; ++k) pendingIndices.push_back(base + indices[q / 4 * 6 + static_cast<size_t>(k)] - static_cast<int>(q));
            continue;
        }
        flush();
        SDL_Rect src{static_cast<int>(std::lround(topLeft->tex_coord.x * static_cast<float>(tw))),
                     static_cast<int>(std::lround(topLeft->tex_coord.y * static_cast<float>(th))), 0, 0};
        src.w = static_cast<int>(std::lround(bottomRight->tex_coord.x * static_cast<float>(tw))) - src.x;
        src.h = static_cast<int>(std::lround(bottomRight->tex_coord.y * static_cast<float>(th))) - src.y;
        if (src.w <= 0 || src.h <= 0) continue;
        // Whole pixels, each edge rounded on its own, so that the pieces of a sliced picture meet
        // without a gap or an overlap.
        float left = std::round(x0), top = std::round(y0);
        SDL_FRect dst{left, top, std::round(x1) - left, std::round(y1) - top};
        if (dst.w <= 0 || dst.h <= 0) continue;
        SDL_SetTextureColorMod(tex, c[0].color.r, c[0].color.g, c[0].color.b);
        SDL_SetTextureAlphaMod(tex, c[0].color.a);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
    flush();
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void UIRenderer::DrawPlaceholder(const UIDrawItem& item, int screenHeight, const std::string& spriteName) {
    RectTransform* rt = item.graphic->rectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    Vec2 a = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint({r.xMin(), r.yMin(), 0}));
    Vec2 b = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    float w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    Color c = Multiply(PlaceholderColor(spriteName), item.graphic->color());
    c = Multiply(c, item.graphic->CanvasRendererColor());
    c.a *= item.alpha;
    SDL_Color sc = ToSdl(c);
    float radius = std::min(w, h) * 0.18f;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    auto add = [&](float x, float y) {
        verts.push_back({{x, static_cast<float>(screenHeight) - y}, sc, {0, 0}});
    };
    add(cx, cy);
    const float corners[4][3] = {{x1 - radius, y1 - radius, 0}, {x0 + radius, y1 - radius, 90},
                                 {x0 + radius, y0 + radius, 180}, {x1 - radius, y0 + radius, 270}};
    for (auto& k : corners) {
        for (int i = 0; i <= 6; ++i) {
            float ang = (k[2] + 15.0f * i) * std::numbers::pi_v<float> / 180.0f;
            add(k[0] + std::cos(ang) * radius, k[1] + std::sin(ang) * radius);
        }
    }
    int n = static_cast<int>(verts.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    DrawInitial(InitialOf(spriteName), cx, cy, std::min(w, h) * 0.55f, screenHeight);
    ++drawn_;
}

void UIRenderer::DrawInitial(char initial, float cx, float cy, float size, int screenHeight) {
    int px = std::clamp(static_cast<int>(size), 6, 200);
    auto font = Font::Get(Font::DefaultName());
    GlyphInfo g = font->Glyph(static_cast<uint32_t>(static_cast<unsigned char>(initial)), px, true);
    if (!g.hasPixels) return;
    SDL_Texture* tex = TextureFor(font->Atlas());
    if (!tex) return;
    float w = g.maxX - g.minX, h = g.maxY - g.minY;
    float left = cx - w / 2, bottom = cy - h / 2;
    SDL_Color white{255, 255, 255, 235};
    float sh = static_cast<float>(screenHeight);
    SDL_Vertex v[4] = {{{left, sh - (bottom + h)}, white, {g.uvMin.x, 1 - g.uvMax.y}},
                       {{left + w, sh - (bottom + h)}, white, {g.uvMax.x, 1 - g.uvMax.y}},
                       {{left + w, sh - bottom}, white, {g.uvMax.x, 1 - g.uvMin.y}},
                       {{left, sh - bottom}, white, {g.uvMin.x, 1 - g.uvMin.y}}};
    int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

namespace {

// An SDL stream that appends what is written to a text.
SDL_RWops* MemoryWriter(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        // Only telling where the end is: the encoder writes straight through.
        return whence == RW_SEEK_CUR && offset == 0 ? static_cast<Sint64>(text->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool WriteWhole(const std::string& file, const std::string& data, std::string* error) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        *error = "Couldn't open " + file + ": " + std::strerror(errno);
        return false;
    }
    errno = 0;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
    int saved = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) *error = std::string("Couldn't write ") + file + ": " + std::strerror(saved ? saved : errno);
    return ok;
}

}  // namespace

namespace {

// Draws the UI as it stands onto the surface, over the background colour.
bool DrawScreenInto(SDL_Surface* surface, std::string* error) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        *error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawColor(r, 24, 28, 40, 255);
    SDL_RenderClear(r);
    {
        UIRenderer ui(r);
        ui.Draw();
    }
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return true;
}

}  // namespace

bool UIRenderer::SaveScreenshot(const std::string& file, std::string* error) {
    int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0) {
        *error = "the screen has no size";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        *error = SDL_GetError();
        return false;
    }
    if (!DrawScreenInto(surface, error)) {
        SDL_FreeSurface(surface);
        return false;
    }
    // Encoded in memory, then written with every error checked: the image library does not report a
    // write that fails part way (a full disk).
    std::string png;
    bool ok = IMG_SavePNG_RW(surface, MemoryWriter(&png), 1) == 0;
    if (!ok) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok && WriteWhole(file, png, error);
}

std::vector<UIRenderer::PlaceholderDraw> UIRenderer::Placeholders(float minSide) {
    std::vector<PlaceholderDraw> found;
    UISystem* ui = UISystem::Find();
    if (!ui) return found;
    const float screenWidth = static_cast<float>(Screen::Width()), screenHeight = static_cast<float>(Screen::Height());
    for (const UIDrawItem& item : ui->DrawList()) {
        auto* image = dynamic_cast<Image*>(item.graphic);
        if (!image || !item.visible || item.alpha <= 0) continue;
        const bool named = !image->spriteName().empty() || image->sprite();
        const bool missing = named && (!image->sprite() || !image->sprite()->HasPixels());
        if (named && !missing) continue;
        RectTransform* rt = image->rectTransform();
        if (!rt) continue;
        const Rect r = rt->GetRect();
        const Vec2 a = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint({r.xMin(), r.yMin(), 0}));
        const Vec2 b = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint({r.xMax(), r.yMax(), 0}));
        Rect drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (item.clipped) {
            const float x0 = std::max(drawn.x, item.clip.x), y0 = std::max(drawn.y, item.clip.y);
            const float x1 = std::min(drawn.xMax(), item.clip.xMax()), y1 = std::min(drawn.yMax(), item.clip.yMax());
            drawn = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        {
            // Only what lies on the screen.
            const float x0 = std::max(drawn.x, 0.0f), y0 = std::max(drawn.y, 0.0f);
            const float x1 = std::min(drawn.xMax(), screenWidth), y1 = std::min(drawn.yMax(), screenHeight);
            drawn = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        if (drawn.width <= 0 || drawn.height <= 0) continue;
        Color c = Multiply(image->color(), image->CanvasRendererColor());
        c.a *= item.alpha;
        if (!missing) {
            if (image->GetMesh().vertices.empty()) continue;  // a filled bar at zero
            if (drawn.width < minSide || drawn.height < minSide || c.a < 0.1f) continue;
            if (c.a < 1 && std::max({c.r, c.g, c.b}) <= 0.25f) continue;
        }
        found.push_back({image->gameObject(), missing ? image->spriteName() : std::string(), drawn.x, drawn.y, drawn.width, drawn.height, c});
    }
    return found;
}

std::shared_ptr<Texture2D> UIRenderer::CaptureScreen(std::string* error) {
    const int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0) {
        *error = "the screen has no size";
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    if (!texture->HasPixels()) {
        *error = SDL_GetError();
        return nullptr;
    }
    if (!DrawScreenInto(texture->Surface(), error)) return nullptr;
    texture->MarkChanged();
    return texture;
}

}  // namespace engine
