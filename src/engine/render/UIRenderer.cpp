/*
 * Draws the UI's draw list through SDL in as few geometry calls as the overlaps allow. Draw
 * gathers the items into parts, runs of vertices and indices in shared arrays with one texture and
 * one clip, then drops what opaque quads hide, gives the parts layers, and submits parts of equal
 * layer, texture and clip together; the passes must run in that order. On SDL's software renderer,
 * scaled or tinted pieces are baked into an atlas and upright quads are copied as rectangles.
 * Pictures that cannot be drawn become coloured placeholders. Screenshots run the same passes over
 * a temporary software renderer.
 */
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
    // Clamping comes first because tints may leave 0 to 1 and a byte would wrap. Adding 0.5 rounds
    // to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A sprite with pixels to draw; a picture loaded deferred is decoded here, and one that does not decode
// counts as missing.
bool Drawable(const Sprite* sprite) { return sprite && sprite->Texture() && sprite->Texture()->Surface(); }

// A pleasant colour chosen by the name, so that each missing sprite keeps its own colour.
Color PlaceholderColor(const std::string& name) {
    // An FNV-1a hash, so a name gets the same colour in every run, which std::hash does not
    // promise.
    uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    float hue = static_cast<float>(h % 360);
    float s = 0.45f, v = 0.85f;
    // HSV to RGB: c is the spread between the strongest and weakest channel, x the middle channel,
    // and m lifts them all to the wanted brightness. Here c is 0.3825 and m 0.4675, so hue 0 gives
    // (0.85, 0.4675, 0.4675).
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
    // Takes a getter, so that position, texture coordinates and colour are all blended with the
    // same weights and stay matched to one another.
    auto at = [&](auto get) {
        float bottom = mix(get(q[0]), get(q[3]), s), top = mix(get(q[1]), get(q[2]), s);
        return mix(bottom, top, t);
    };
    SDL_Vertex v;
    v.position = {at([](const SDL_Vertex& x) { return x.position.x; }), at([](const SDL_Vertex& x) { return x.position.y; })};
    v.tex_coord = {at([](const SDL_Vertex& x) { return x.tex_coord.x; }), at([](const SDL_Vertex& x) { return x.tex_coord.y; })};
    // The cast to a byte cuts off the fraction, so half is added first to round to nearest.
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
    // A first pass only looks for an oversized quad, so the common mesh without one costs no
    // allocation and keeps its own index list.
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
        // Columns follow the longer of the two opposite sides, so that neither is cut into pieces
        // above the limit: a side of 1000 pixels gives ceil(1000 / 384) = 3. A quad that is small
        // enough gets a 1 by 1 grid and comes out as the same two triangles.
        int ns = std::max(1, static_cast<int>(std::ceil(std::max(side(c[0].position, c[3].position), side(c[1].position, c[2].position)) / kMaxQuadSide)));
        int nt = std::max(1, static_cast<int>(std::ceil(std::max(side(c[0].position, c[1].position), side(c[3].position, c[2].position)) / kMaxQuadSide)));
        int base = static_cast<int>(outVerts.size());
        // A grid of ns by nt cells needs one more vertex than cells each way. Neighbouring cells
        // share these vertices by index, so no crack can open between them.
        for (int j = 0; j <= nt; ++j) {
            for (int i = 0; i <= ns; ++i) outVerts.push_back(Bilinear(c, static_cast<float>(i) / ns, static_cast<float>(j) / nt));
        }
        for (int j = 0; j < nt; ++j) {
            for (int i = 0; i < ns; ++i) {
                // a is the cell's corner in row j and b the one above it, a row being ns + 1
                // vertices long. With ns = 3 and base 0, the cell i = 2, j = 1 has a = 6 and b =
                // 10, giving triangles 6, 10, 11 and 11, 7, 6.
                int a = base + j * (ns + 1) + i, b = a + ns + 1;
                outIndices->insert(outIndices->end(), {a, b, b + 1, b + 1, a + 1, a});
            }
        }
    }
    // The vertices are replaced in place but the indices go to outIndices, so after a true result
    // the caller must draw with outIndices; the old indices no longer fit.
    verts = std::move(outVerts);
    return true;
}

// A picture that is not packaged is drawn as a placeholder every frame but reported once.
void ReportMissingPicture(const std::string& name) {
    static std::set<std::string> reported;
    // insert reports true only for a name not yet in the set. The set is static, so a name is
    // reported once for the whole process, temporary screenshot renderers included.
    if (reported.insert(name).second) Debug::LogWarning("No picture '" + name + "': drawn as a placeholder");
}

// The first letter or digit after the last slash, in upper case: "icons/_sword2" gives S. A name
// without one gives a question mark.
char InitialOf(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    for (char ch : last) {
        // The cast to unsigned char is needed because the character functions have undefined
        // behaviour for negative values, which bytes above 127 can be in a plain char.
        if (std::isalnum(static_cast<unsigned char>(ch))) return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return '?';
}

}  // namespace

// The renderer is borrowed, not owned. Whether it is the software one is asked once here, since
// that decides between baking and copying on one side and plain geometry on the other; a null
// renderer or a failed query counts as not software.
UIRenderer::UIRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL textures belong to the renderer that made them, so this object must be destroyed before that
// renderer, as DrawScreenInto does with an inner scope.
UIRenderer::~UIRenderer() {
    for (auto& [k, t] : textures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    if (atlas_) SDL_DestroyTexture(atlas_);
}

size_t UIRenderer::PieceHash::operator()(const PieceKey& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.texture) * 0x9E3779B97F4A7C15ull ^ k.generation;
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, static_cast<int>(k.color)}) {
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        // Multiplication carries changes only towards the higher bits; folding the high bits back
        // down lets them reach the low bits too.
        h ^= h >> 29;
    }
    return static_cast<size_t>(h);
}

// Finds or makes the SDL copy of a picture and brings its pixels up to date. Null means there is
// nothing to draw from or SDL could not make the texture; a failed creation is tried again at the
// next call.
SDL_Texture* UIRenderer::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    // Surface decodes a picture loaded deferred: its first draw.
    if (!texture || !texture->Surface()) return nullptr;
    CachedTexture& slot = textures_[texture.get()];
    // The cache is keyed by address, and a freed picture's address can be given to a new one. The
    // weak pointer tells them apart: a slot whose source has expired or is another object is
    // thrown away.
    if (slot.texture && (slot.source.expired() || slot.source.lock() != texture)) {
        // Must come before the texture is destroyed and its slot refilled: the piece tables are
        // keyed by the SDL texture's address, which a later texture may be given.
        ForgetPieces(slot.texture);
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
    // Pixels are uploaded only when the picture's generation differs from the one last uploaded,
    // so an unchanged picture costs no copying. The rows go over as they are, so the surface must
    // hold RGBA32 pixels like the texture.
    if (slot.generation != texture->Generation()) {
        SDL_Surface* s = texture->Surface();
        SDL_UpdateTexture(slot.texture, nullptr, s->pixels, s->pitch);
        slot.generation = texture->Generation();
    }
    return slot.texture;
}

// Drops what is remembered about pieces cut from this texture. The room its baked pieces took in
// the atlas is not handed back; it becomes free when Draw starts the atlas again.
void UIRenderer::ForgetPieces(SDL_Texture* texture) {
    std::erase_if(baked_, [texture](const auto& e) { return e.first.texture == texture; });
    std::erase_if(askedFor_, [texture](const auto& e) { return e.first.texture == texture; });
    std::erase_if(opaque_, [texture](const auto& e) { return e.first.texture == texture; });
}

void UIRenderer::Draw() {
    drawn_ = batches_ = coveredQuads_ = 0;
    // Advanced before any gathering, because Baked compares frame numbers to tell whether a piece
    // was also asked for in the previous frame.
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    screenW_ = w;
    screenH_ = h;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Clearing keeps the vectors' capacity, so a steady screen stops allocating after the first
    // frames. The vertex, index and opaque-flag arrays and the parts pointing into them must be
    // emptied together.
    verts_.clear();
    indices_.clear();
    quadOpaque_.clear();
    parts_.clear();
    // A full atlas starts again, not more often than every two seconds (a screen that needs more pieces
    // than it holds draws the rest unbaked).
    if (atlasFull_ && frame_ - atlasResetFrame_ > 120) {
        // Safe only here, before anything is gathered: parts of the current frame hold atlas
        // coordinates, and starting again half way would let new pieces overwrite ones still to be
        // drawn. The atlas texture itself is kept and written over.
        baked_.clear();
        shelfX_ = shelfY_ = shelfH_ = 0;
        atlasFull_ = false;
        atlasResetFrame_ = frame_;
    }
    if (UISystem* ui = UISystem::Find()) {
        for (const UIDrawItem& item : ui->DrawList()) {
            if (!item.visible || item.alpha <= 0) continue;
            GatherItem(item, h);
        }
    }
    // Covered quads go first, so that hidden parts neither push others into higher layers nor
    // break up batches.
    LeaveOutCovered();
    AssignLayers();
    DrawBatches();
    // The clip is renderer state and would otherwise stay on for whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A piece not asked for again in this frame is not baked in the next.
    std::erase_if(askedFor_, [this](const auto& e) { return e.second < frame_; });
    // A plain bound on memory: old sizes and generations would pile up, and dropping an answer
    // costs just one more scan of its pixels.
    if (opaque_.size() > 8192) opaque_.clear();
    // Drop textures whose source is gone.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) {
                ForgetPieces(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            // erase hands back the next iterator; stepping on from the erased one would be
            // invalid, hence the increment in the other branch alone.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Makes an empty part that carries just the item's clip, from which AddMesh copies its parts.
UIRenderer::Part UIRenderer::ClipOf(const UIDrawItem& item, int screenHeight) {
    Part base;
    if (!item.clipped) return base;
    base.clipped = true;
    base.clipX = static_cast<int>(std::floor(item.clip.x));
    // Clips are measured upwards from the bottom of the screen while SDL measures downwards, so
    // the clip's upper edge becomes its y: with a screen 1080 high and yMax at 300, clipY is 780.
    base.clipY = static_cast<int>(std::floor(screenHeight - item.clip.yMax()));
    base.clipW = static_cast<int>(std::ceil(item.clip.width));
    base.clipH = static_cast<int>(std::ceil(item.clip.height));
    // An empty clip is set to zeros but stays marked as clipped, so FinishPart finds no visible
    // area and drops the part. Unmarked, the part would be drawn over the whole screen.
    if (base.clipW <= 0 || base.clipH <= 0) base.clipX = base.clipY = base.clipW = base.clipH = 0;
    return base;
}

// Turns one item into parts: a placeholder for a missing picture, otherwise its mesh in screen
// pixels with the tints multiplied into the vertex colours.
void UIRenderer::GatherItem(const UIDrawItem& item, int screenHeight) {
    Graphic* g = item.graphic;
    auto* image = dynamic_cast<Image*>(g);
    bool missingSprite = image && !image->spriteName().empty() && !Drawable(image->sprite().get());
    if (missingSprite) ReportMissingPicture(image->spriteName());
    // A partly filled image goes on with its own mesh even without its picture, so that a progress
    // bar still shows its amount; it is drawn untextured in the placeholder colour. Others get the
    // box with an initial.
    if (missingSprite && !(image->type() == Image::Type::Filled && image->fillAmount() < 1)) {
        GatherPlaceholder(item, screenHeight, image->spriteName());
        return;
    }
    const UIMesh& mesh = g->GetMesh();
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    Color tint = g->CanvasRendererColor();
    tint.a *= item.alpha;
    if (missingSprite) tint = Multiply(tint, PlaceholderColor(image->spriteName()));
    std::shared_ptr<Texture2D> source = missingSprite ? nullptr : g->MainTexture();
    SDL_Texture* tex = missingSprite ? nullptr : TextureFor(source);
    // Borrowed storage that AddMesh may alter in place and DrawBatches reuses later; nothing in it
    // outlives this call.
    std::vector<SDL_Vertex>& verts = scratchVerts_;
    verts.clear();
    for (const UIVertex& v : mesh.vertices) {
        Vec2 p = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint(v.position));
        SDL_Vertex sv;
        // Both flips turn bottom-up coordinates into SDL's top-down ones: on a screen 1080 high y
        // = 100 becomes 980, and a texture v of 0 becomes 1.
        sv.position = {p.x, static_cast<float>(screenHeight) - p.y};
        sv.color = ToSdl(Multiply(v.color.ToColor(), tint));
        sv.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
        verts.push_back(sv);
    }
    // A mesh can be clipped away or lie off the screen, so the item counts as drawn only if it
    // really added a part.
    const size_t before = parts_.size();
    AddMesh(tex, tex ? source.get() : nullptr, verts, mesh.indices, ClipOf(item, screenHeight));
    if (parts_.size() > before) ++drawn_;
}

// Appends a mesh to the frame's arrays. A mesh that is not made of separate quads goes in whole as
// one part. Quads are looked at one by one: empty ones are skipped, upright ones are snapped to
// whole pixels and may switch to the atlas, and a new part begins wherever the texture changes.
// The vertices passed in are altered on the way.
void UIRenderer::AddMesh(SDL_Texture* tex, const Texture2D* source, std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                         const Part& base) {
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(verts.size())) return;  // a broken mesh draws nothing
    }
    // Separate quads: four vertices each, drawn by six indices among their own four.
    bool quads = verts.size() % 4 == 0 && indices.size() == verts.size() / 4 * 6;
    // Index k belongs to quad k / 6, which owns the vertices from 4 * (k / 6) to 4 * (k / 6) + 3:
    // indices 6 to 11 must point at vertices 4 to 7. Without this, single quads could not be moved
    // or dropped on their own.
    for (size_t k = 0; quads && k < indices.size(); ++k) quads = static_cast<size_t>(indices[k]) / 4 == k / 6;
    if (!quads) {
        Part part = base;
        part.texture = tex;
        part.source = source;
        part.v0 = static_cast<int>(verts_.size());
        part.i0 = static_cast<int>(indices_.size());
        verts_.insert(verts_.end(), verts.begin(), verts.end());
        // Kept as long as verts_, with zeros here: such a mesh is never taken as hiding what lies
        // beneath it.
        quadOpaque_.resize(verts_.size(), 0);
        // Indices are stored relative to the part's first vertex v0, so they can be copied
        // unchanged here and shifted when a batch is put together.
        indices_.insert(indices_.end(), indices.begin(), indices.end());
        part.vn = static_cast<int>(verts.size());
        part.in = static_cast<int>(indices.size());
        part.quads = false;
        FinishPart(part);
        return;
    }
    int tw = 0, th = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) tex = nullptr;
    Part part = base;
    part.texture = nullptr;
    part.quads = true;
    bool open = false;
    for (size_t q = 0; q < verts.size(); q += 4) {
        SDL_Vertex* c = &verts[q];
        float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, c[k].position.x), x1 = std::max(x1, c[k].position.x);
            y0 = std::min(y0, c[k].position.y), y1 = std::max(y1, c[k].position.y);
        }
        // Written as a negation so that a size that is not a number is skipped too.
        if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) continue;  // nothing to draw (a space of a text)
        // Upright: every corner on the bounding box, one colour, and (textured) an upright part of the
        // texture, not turned or mirrored.
        const SDL_Vertex* topLeft = nullptr;
        const SDL_Vertex* bottomRight = nullptr;
        bool upright = true;
        // Exact comparison is sound here: the bounds are copies of the corners' own values, not
        // results of arithmetic.
        for (int k = 0; k < 4 && upright; ++k) {
            bool left = c[k].position.x == x0, right = c[k].position.x == x1;
            bool top = c[k].position.y == y0, bottom = c[k].position.y == y1;
            upright = (left || right) && (top || bottom) && std::memcmp(&c[k].color, &c[0].color, sizeof(SDL_Color)) == 0;
            if (left && top) topLeft = &c[k];
            if (right && bottom) bottomRight = &c[k];
        }
        // Corners on the box are not enough; a quad folded onto fewer corners may lack one of
        // these two, and the texture rectangle is read from them.
        upright = upright && topLeft && bottomRight;
        if (upright && tex) {
            upright = topLeft->tex_coord.x < bottomRight->tex_coord.x && topLeft->tex_coord.y < bottomRight->tex_coord.y;
            for (int k = 0; k < 4 && upright; ++k) {
                // Each corner must carry the u of its side and the v of its edge. A picture turned
                // by a quarter has the right corners but fails here and stays ordinary triangles.
                float u = c[k].position.x == x0 ? topLeft->tex_coord.x : bottomRight->tex_coord.x;
                float v = c[k].position.y == y0 ? topLeft->tex_coord.y : bottomRight->tex_coord.y;
                upright = std::fabs(c[k].tex_coord.x - u) < 1e-6f && std::fabs(c[k].tex_coord.y - v) < 1e-6f;
            }
        }
        SDL_Texture* quadTex = tex;
        uint8_t opaque = 0;
        if (upright) {
            // Whole pixels, each edge rounded on its own, so that the pieces of a sliced picture meet
            // without a gap or an overlap.
            const float left = std::round(x0), right = std::round(x1), top = std::round(y0), bottom = std::round(y1);
            // A thin quad can vanish in rounding: edges at 10.1 and 10.4 both become 10.
            if (right <= left || bottom <= top) continue;
            const SDL_Color color = c[0].color;
            bool drawn = color.a > 0;
            if (tex && drawn) {
                const float u0 = topLeft->tex_coord.x, v0 = topLeft->tex_coord.y;
                const float u1 = bottomRight->tex_coord.x, v1 = bottomRight->tex_coord.y;
                PieceKey key{tex, source ? source->Generation() : 0, static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                             static_cast<int>(std::lround(v0 * static_cast<float>(th))), 0, 0, 0, 0, 0};
                // Width and height are differences of rounded edges, so neighbouring slices share
                // their border texel line. In a texture 256 wide, u from 0.25 to 0.5 gives sx = 64
                // and sw = 64.
                key.sw = static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - key.sx;
                key.sh = static_cast<int>(std::lround(v1 * static_cast<float>(th))) - key.sy;
                // Less than a whole texel leaves nothing to copy, so the quad is skipped below.
                drawn = key.sw > 0 && key.sh > 0;
                const int dw = static_cast<int>(right - left), dh = static_cast<int>(bottom - top);
                // Opaque may have to scan the picture's pixels, so it is asked only where the
                // answer can matter: full vertex alpha and an area large enough for
                // LeaveOutCovered to use.
                if (drawn && color.a == 255 && dw * dh >= kMinCoverArea && source) opaque = Opaque(key, source) ? 1 : 0;
                key.dw = dw;
                key.dh = dh;
                // Packed with red in the top byte and alpha in the lowest, the order Baked
                // unpacks. Opaque white is 0xFFFFFFFF; red at alpha 128 is 0xFF000080.
                key.color = static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 | static_cast<uint32_t>(color.b) << 8 | color.a;
                // An untinted piece at its own size can be copied straight from its texture, so
                // baking it would just use up the atlas.
                const bool plainCopy = key.sw == dw && key.sh == dh && key.color == 0xFFFFFFFFu;
                if (drawn && software_ && source && !plainCopy) {
                    if (const BakedPiece* piece = Baked(key, source)) {
                        quadTex = atlas_;
                        const float a = static_cast<float>(kAtlasSide);
                        for (int k = 0; k < 4; ++k) {
                            const bool l = c[k].position.x == x0, t = c[k].position.y == y0;
                            // These tests compare with the unrounded bounds, so they must run
                            // before the positions are rounded below. The tint is already in the
                            // baked pixels, hence the white vertices; keeping the colour would
                            // apply it twice.
                            c[k].tex_coord = {static_cast<float>(l ? piece->x : piece->x + dw) / a, static_cast<float>(t ? piece->y : piece->y + dh) / a};
                            c[k].color = {255, 255, 255, 255};
                        }
                    }
                }
            } else if (!tex) {
                opaque = color.a == 255 ? 1 : 0;
            }
            if (!drawn) continue;
            for (int k = 0; k < 4; ++k) {
                c[k].position.x = c[k].position.x == x0 ? left : right;
                c[k].position.y = c[k].position.y == y0 ? top : bottom;
            }
        }
        // A part holds one texture, so a switch between the picture and the atlas closes it. A
        // quad that is not baked yet among baked ones therefore splits a mesh into several parts,
        // kept in mesh order.
        if (open && quadTex != part.texture) {
            FinishPart(part);
            open = false;
        }
        if (!open) {
            part = base;
            part.quads = true;
            part.texture = quadTex;
            part.source = quadTex == atlas_ && quadTex ? nullptr : source;
            part.v0 = static_cast<int>(verts_.size());
            part.i0 = static_cast<int>(indices_.size());
            open = true;
        }
        const int at = static_cast<int>(verts_.size()) - part.v0;
        verts_.insert(verts_.end(), c, c + 4);
        quadOpaque_.resize(verts_.size(), 0);
        // The flag sits on the quad's first vertex, where LeaveOutCovered looks it up.
        quadOpaque_[verts_.size() - 4] = opaque;
        for (int k = 0; k < 6; ++k) {
            // Skipped quads leave gaps in the old numbering, so an index is taken back to its
            // place in the quad and shifted to the new one. For the third quad (q = 8) with one
            // earlier quad kept, index 10 becomes 4 + 2 = 6.
            const int i = indices[q / 4 * 6 + static_cast<size_t>(k)] - static_cast<int>(q);
            indices_.push_back(at + i);
        }
        part.vn = static_cast<int>(verts_.size()) - part.v0;
        part.in = static_cast<int>(indices_.size()) - part.i0;
    }
    if (open) FinishPart(part);
}

// Works out the part's visible box and adds it to the list, or takes its vertices back when
// nothing shows. It relies on the part being the last thing written to the arrays, since it undoes
// it by cutting their ends.
void UIRenderer::FinishPart(Part& part) {
    if (part.vn <= 0 || part.in <= 0) return;
    float x0 = verts_[static_cast<size_t>(part.v0)].position.x, x1 = x0;
    float y0 = verts_[static_cast<size_t>(part.v0)].position.y, y1 = y0;
    for (int i = part.v0 + 1; i < part.v0 + part.vn; ++i) {
        const SDL_FPoint p = verts_[static_cast<size_t>(i)].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Every pixel the part may touch, within the screen and its clip.
    auto clampToInt = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // The box includes its low edges and excludes its high ones. Values are clamped before the
    // cast because turning a float outside the range of int into one is undefined.
    part.x0 = std::max(0, clampToInt(std::floor(x0)));
    part.y0 = std::max(0, clampToInt(std::floor(y0)));
    part.x1 = std::min(screenW_, clampToInt(std::ceil(x1)));
    part.y1 = std::min(screenH_, clampToInt(std::ceil(y1)));
    if (part.clipped) {
        part.x0 = std::max(part.x0, part.clipX), part.y0 = std::max(part.y0, part.clipY);
        part.x1 = std::min(part.x1, part.clipX + part.clipW), part.y1 = std::min(part.y1, part.clipY + part.clipH);
    }
    if (part.x1 <= part.x0 || part.y1 <= part.y0) {
        // Nothing of it shows: its vertices go again.
        verts_.resize(static_cast<size_t>(part.v0));
        quadOpaque_.resize(verts_.size());
        indices_.resize(static_cast<size_t>(part.i0));
        return;
    }
    // The position in gathering order, which keeps overlapping parts of one batch in the order
    // they were gathered.
    part.order = static_cast<int>(parts_.size());
    parts_.push_back(part);
}

// Tells whether a texture rectangle has full alpha throughout, and remembers the answer. The
// generation stays in the key, so a picture whose generation changed is scanned anew.
bool UIRenderer::Opaque(const PieceKey& piece, const Texture2D* source) {
    PieceKey key = piece;
    // Drawn size and tint do not change the picture's own alpha, so clearing them lets one answer
    // serve every size of the piece.
    key.dw = key.dh = 0;
    key.color = 0;
    if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
    SDL_Surface* s = source->Surface();
    // A rectangle reaching outside the picture counts as not opaque, which also keeps the scan
    // within the surface.
    bool opaque = s && key.sx >= 0 && key.sy >= 0 && key.sx + key.sw <= s->w && key.sy + key.sh <= s->h;
    for (int y = key.sy; opaque && y < key.sy + key.sh; ++y) {
        // Rows are found by the pitch, as a surface may pad them beyond width * 4.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = key.sx; x < key.sx + key.sw; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                // This leaves just the row; the outer loop ends because its condition tests
                // opaque.
                break;
            }
        }
    }
    opaque_.emplace(key, opaque);
    return opaque;
}

// Returns the piece's place in the atlas, baking it if it is due, or null when the caller should
// draw from the original texture. A piece is baked only when it was also asked for in the frame
// before, so sizes and colours that change from frame to frame do not fill the atlas.
const UIRenderer::BakedPiece* UIRenderer::Baked(const PieceKey& key, const Texture2D* source) {
    if (auto it = baked_.find(key); it != baked_.end()) return &it->second;
    auto [asked, first] = askedFor_.try_emplace(key, frame_);
    // Asked for in frame 10 and again in 11, a piece is baked in 11. A second request within frame
    // 10 finds 10 + 1 unequal to 10 and waits.
    const bool askedBefore = !first && asked->second + 1 == frame_;
    asked->second = frame_;
    if (!askedBefore || atlasFull_) return nullptr;
    SDL_Surface* s = source->Surface();
    if (!s || key.sx < 0 || key.sy < 0 || key.sx + key.sw > s->w || key.sy + key.sh > s->h) return nullptr;
    // The limits keep one large picture from taking the atlas for itself; a shelf can be no higher
    // than a quarter of it.
    if (key.dw > kAtlasSide || key.dh > kAtlasSide / 4 || key.dw * key.dh > kMaxPieceArea) return nullptr;
    if (!atlas_) {
        atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
        if (!atlas_) {
            // Marking the atlas full stops further attempts for the other pieces until Draw starts
            // it again.
            atlasFull_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    }
    // Pieces are placed left to right on shelves. When the row is used up, the next shelf starts
    // below the tallest piece of this one: after heights 30 and 50 it moves down by 50.
    if (shelfX_ + key.dw > kAtlasSide) {
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    if (shelfY_ + key.dh > kAtlasSide) {
        atlasFull_ = true;
        return nullptr;
    }
    // Nearest pixels, sampled as the software blitter scales, then tinted.
    bakeBuffer_.resize(static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4);
    const uint32_t mr = key.color >> 24, mg = key.color >> 16 & 255, mb = key.color >> 8 & 255, ma = key.color & 255;
    // Steps through the source in 16.16 fixed point, starting half a step in. For 10 texels drawn
    // over 20 pixels the step is 32768 and the start 16384, so the texels read are 0, 0, 1, 1 and
    // so on. The last position stays below the source size, so nothing past the rectangle is read.
    const uint64_t incx = (static_cast<uint64_t>(key.sw) << 16) / static_cast<uint64_t>(key.dw);
    const uint64_t incy = (static_cast<uint64_t>(key.sh) << 16) / static_cast<uint64_t>(key.dh);
    uint8_t* out = bakeBuffer_.data();
    uint64_t posy = incy / 2;
    for (int y = 0; y < key.dh; ++y, posy += incy) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(key.sy + static_cast<int>(posy >> 16)) * static_cast<size_t>(s->pitch);
        uint64_t posx = incx / 2;
        for (int x = 0; x < key.dw; ++x, posx += incx, out += 4) {
            const uint8_t* p = row + static_cast<size_t>(key.sx + static_cast<int>(posx >> 16)) * 4;
            // A tint of 255 leaves the value as it is, and 128 turns 200 into 100. The product is
            // formed in 32 bits before the division.
            out[0] = static_cast<uint8_t>(p[0] * mr / 255);
            out[1] = static_cast<uint8_t>(p[1] * mg / 255);
            out[2] = static_cast<uint8_t>(p[2] * mb / 255);
            out[3] = static_cast<uint8_t>(p[3] * ma / 255);
        }
    }
    SDL_Rect at{shelfX_, shelfY_, key.dw, key.dh};
    if (SDL_UpdateTexture(atlas_, &at, bakeBuffer_.data(), key.dw * 4) != 0) return nullptr;
    // The shelf moves on only after a successful upload, so a failed one leaves its place free.
    shelfX_ += key.dw;
    shelfH_ = std::max(shelfH_, key.dh);
    askedFor_.erase(key);
    return &baked_.emplace(key, BakedPiece{at.x, at.y}).first->second;
}

// Drops quads that cannot be seen. Walking from the last part to the first means covers holds only
// quads drawn later than the one being tested.
void UIRenderer::LeaveOutCovered() {
    // From the top down: a quad wholly inside an opaque upright quad drawn after it is left out.
    struct Cover {
        int x0, y0, x1, y1;
        // Widened before multiplying, so that large sides cannot overflow an int.
        long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
    };
    std::vector<Cover> covers;
    // The part's box already lies within the screen and its clip, so cutting a quad to it leaves
    // just what can show, both for the quads tested and for the covers.
    auto bounds = [this](const Part& p, int first, int count, int* x0, int* y0, int* x1, int* y1) {
        float fx0 = verts_[static_cast<size_t>(first)].position.x, fx1 = fx0, fy0 = verts_[static_cast<size_t>(first)].position.y, fy1 = fy0;
        for (int i = first + 1; i < first + count; ++i) {
            const SDL_FPoint q = verts_[static_cast<size_t>(i)].position;
            fx0 = std::min(fx0, q.x), fx1 = std::max(fx1, q.x), fy0 = std::min(fy0, q.y), fy1 = std::max(fy1, q.y);
        }
        *x0 = std::max(p.x0, static_cast<int>(std::floor(fx0))), *y0 = std::max(p.y0, static_cast<int>(std::floor(fy0)));
        *x1 = std::min(p.x1, static_cast<int>(std::ceil(fx1))), *y1 = std::min(p.y1, static_cast<int>(std::ceil(fy1)));
    };
    auto covered = [&covers](int x0, int y0, int x1, int y1) {
        for (const Cover& c : covers) {
            // One cover must contain the whole rectangle; two that hide it together do not count,
            // so at worst something hidden is still drawn.
            if (x0 >= c.x0 && y0 >= c.y0 && x1 <= c.x1 && y1 <= c.y1) return true;
        }
        return false;
    };
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        Part& p = *it;
        if (!covers.empty()) {
            if (covered(p.x0, p.y0, p.x1, p.y1)) {
                coveredQuads_ += p.quads ? p.vn / 4 : 1;
                // A count of zero marks the part as dropped. It stays in the list because parts
                // are known by their position there; the later passes skip it.
                p.in = 0;
                continue;
            }
            if (p.quads) {
                int kept = 0;
                for (int i = 0; i < p.in; i += 6) {
                    const int* q = &indices_[static_cast<size_t>(p.i0 + i)];
                    // The lowest of the six indices is taken as the quad's first corner, with its
                    // other three following it in the array.
                    const int first = *std::min_element(q, q + 6);
                    int x0, y0, x1, y1;
                    bounds(p, p.v0 + first, 4, &x0, &y0, &x1, &y1);
                    if (x1 <= x0 || y1 <= y0 || covered(x0, y0, x1, y1)) {
                        ++coveredQuads_;
                        continue;
                    }
                    // Kept quads are moved forward within the same index range. kept is never
                    // ahead of i, so nothing unread is overwritten; with the second of three quads
                    // hidden, the third moves from 12 to 6.
                    if (kept != i) std::copy(q, q + 6, &indices_[static_cast<size_t>(p.i0 + kept)]);
                    kept += 6;
                }
                p.in = kept;
                if (p.in == 0) continue;
            }
        }
        if (!p.quads) continue;
        // Covers are added only after the part's own quads were tested, so quads of one part do
        // not hide each other.
        for (int i = 0; i < p.in; i += 6) {
            const int* q = &indices_[static_cast<size_t>(p.i0 + i)];
            const int first = p.v0 + *std::min_element(q, q + 6);
            if (!quadOpaque_[static_cast<size_t>(first)]) continue;
            Cover c{};
            bounds(p, first, 4, &c.x0, &c.y0, &c.x1, &c.y1);
            // The quad's own pixels (whole after rounding): inside its floor/ceil bounds.
            if (c.Area() < kMinCoverArea) continue;
            // The list is capped because every quad below is tested against it. Once it is full, a
            // new cover takes the place of the smallest if it is larger, as large covers hide the
            // most.
            if (covers.size() < kMaxCovers) {
                covers.push_back(c);
            } else {
                auto smallest = std::min_element(covers.begin(), covers.end(), [](const Cover& a, const Cover& b) { return a.Area() < b.Area(); });
                if (smallest->Area() < c.Area()) *smallest = c;
            }
        }
    }
}

// Gives parts layers so that DrawBatches may reorder them: a part lies above any earlier one it
// overlaps with another texture or clip, while parts that do not touch can share a layer and so a
// batch.
void UIRenderer::AssignLayers() {
    // Keys: texture and clip, numbered in order of first use.
    struct KeyOf {
        SDL_Texture* texture;
        bool clipped;
        int x, y, w, h;
    };
    std::vector<KeyOf> keys;
    for (Part& p : parts_) {
        if (p.in == 0) continue;
        int found = -1;
        // Searched from the newest key back, since neighbouring parts tend to share one. The
        // condition tests before it decrements, which suits an unsigned counter running down to 0.
        for (size_t k = keys.size(); k-- > 0;) {
            const KeyOf& o = keys[k];
            if (o.texture == p.texture && o.clipped == p.clipped && (!p.clipped || (o.x == p.clipX && o.y == p.clipY && o.w == p.clipW && o.h == p.clipH))) {
                found = static_cast<int>(k);
                break;
            }
        }
        if (found < 0) {
            found = static_cast<int>(keys.size());
            keys.push_back({p.texture, p.clipped, p.clipX, p.clipY, p.clipW, p.clipH});
        }
        p.key = found;
    }
    // Each part's layer: the highest among the earlier parts it overlaps, one higher where their key
    // differs. Earlier parts are found through a grid of screen cells.
    constexpr int kCell = 64;
    // Rounded up so that the last partial cell is included: 1920 by 1080 gives 30 by 17 cells.
    const int gw = std::max(1, (screenW_ + kCell - 1) / kCell), gh = std::max(1, (screenH_ + kCell - 1) / kCell);
    if (static_cast<int>(grid_.size()) != gw * gh) grid_.assign(static_cast<size_t>(gw * gh), {});
    // Emptied rather than rebuilt, so the cells keep their storage between frames.
    for (auto& cell : grid_) cell.clear();
    seen_.assign(parts_.size(), -1);
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
        Part& p = parts_[static_cast<size_t>(i)];
        if (p.in == 0) continue;
        // x1 is exclusive, so one is taken off: a part from 0 to 64 lies in cell 0 alone.
        const int cx0 = std::clamp(p.x0 / kCell, 0, gw - 1), cx1 = std::clamp((p.x1 - 1) / kCell, 0, gw - 1);
        const int cy0 = std::clamp(p.y0 / kCell, 0, gh - 1), cy1 = std::clamp((p.y1 - 1) / kCell, 0, gh - 1);
        int layer = 0;
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                std::vector<int>& cell = grid_[static_cast<size_t>(cy * gw + cx)];
                for (int j : cell) {
                    // A part is listed in each cell it touches, so a large neighbour would turn up
                    // many times; the mark limits it to one comparison per part.
                    if (seen_[static_cast<size_t>(j)] == i) continue;
                    seen_[static_cast<size_t>(j)] = i;
                    const Part& o = parts_[static_cast<size_t>(j)];
                    // Boxes that merely share an edge do not overlap. An icon at layer 0 puts a
                    // text over it at layer 1, and an icon over that text at layer 2, while
                    // another icon elsewhere stays at 0 and joins the first one's batch.
                    if (o.x0 < p.x1 && p.x0 < o.x1 && o.y0 < p.y1 && p.y0 < o.y1) layer = std::max(layer, o.layer + (o.key != p.key ? 1 : 0));
                }
                cell.push_back(i);
            }
        }
        p.layer = layer;
    }
}

// Sorts the parts left by layer, then texture and clip, and sends each run of equals to SDL in one
// go.
void UIRenderer::DrawBatches() {
    order_.clear();
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
        if (parts_[static_cast<size_t>(i)].in > 0) order_.push_back(i);
    }
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const Part& p = parts_[static_cast<size_t>(a)];
        const Part& q = parts_[static_cast<size_t>(b)];
        if (p.layer != q.layer) return p.layer < q.layer;
        if (p.key != q.key) return p.key < q.key;
        // Overlapping parts of one layer share a key, so this keeps them in drawing order. The
        // order is unique, so the sort needs no stability.
        return p.order < q.order;
    });
    for (size_t s = 0; s < order_.size();) {
        const Part& first = parts_[static_cast<size_t>(order_[s])];
        size_t e = s;
        bool allQuads = true;
        scratchVerts_.clear();
        scratchIndices_.clear();
        for (; e < order_.size(); ++e) {
            const Part& p = parts_[static_cast<size_t>(order_[e])];
            if (p.layer != first.layer || p.key != first.key) break;
            allQuads = allQuads && p.quads;
            if (p.quads) {
                // The quads kept, four vertices and six indices each.
                for (int i = p.i0; i < p.i0 + p.in; i += 6) {
                    const int* q = &indices_[static_cast<size_t>(i)];
                    const int corner = *std::min_element(q, q + 6);
                    // Chosen so that the quad's first corner lands on the next free vertex: with 8
                    // vertices collected and corner 4, base is 4 and index 6 becomes 10. Vertices
                    // of quads that were dropped are not copied.
                    const int base = static_cast<int>(scratchVerts_.size()) - corner;
                    scratchVerts_.insert(scratchVerts_.end(), verts_.begin() + p.v0 + corner, verts_.begin() + p.v0 + corner + 4);
                    for (int k = 0; k < 6; ++k) scratchIndices_.push_back(base + q[k]);
                }
            } else {
                const int base = static_cast<int>(scratchVerts_.size());
                scratchVerts_.insert(scratchVerts_.end(), verts_.begin() + p.v0, verts_.begin() + p.v0 + p.vn);
                for (int i = p.i0; i < p.i0 + p.in; ++i) scratchIndices_.push_back(base + indices_[static_cast<size_t>(i)]);
            }
        }
        // Moved on before the drawing below, whose continue statements would otherwise repeat the
        // same batch for ever.
        s = e;
        // The clip is part of the key, so one setting holds for the whole batch; it is lifted for
        // an unclipped batch because SDL keeps the last one.
        if (first.clipped) {
            SDL_Rect rect{first.clipX, first.clipY, first.clipW, first.clipH};
            SDL_RenderSetClipRect(renderer_, &rect);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        ++batches_;
        SDL_Texture* tex = first.texture;
        if (software_ && tex) {
            // The software renderer draws textured triangles pixel by pixel: upright quads go as copies
            // of whole-pixel parts of the texture (1:1 from the atlas of baked pieces).
            if (allQuads && CopyUprightQuads(tex, scratchVerts_, scratchIndices_)) continue;
            // Reached when the batch holds other meshes than quads or could not be copied. The
            // split may replace the vertices, and then its own indices must be used with them.
            std::vector<int> split;
            const std::vector<int>* use = &scratchIndices_;
            if (SplitLargeQuads(scratchVerts_, scratchIndices_, &split)) use = &split;
            SDL_RenderGeometry(renderer_, tex, scratchVerts_.data(), static_cast<int>(scratchVerts_.size()), use->data(), static_cast<int>(use->size()));
            continue;
        }
        SDL_RenderGeometry(renderer_, tex, scratchVerts_.data(), static_cast<int>(scratchVerts_.size()), scratchIndices_.data(),
                           static_cast<int>(scratchIndices_.size()));
    }
}

// Draws a rounded box in the name's colour with the name's initial on it, in place of the missing
// picture.
void UIRenderer::GatherPlaceholder(const UIDrawItem& item, int screenHeight, const std::string& spriteName) {
    RectTransform* rt = item.graphic->rectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    // Two opposite corners are enough for an upright element. They may arrive swapped when it is
    // mirrored, hence the ordering below.
    Vec2 a = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint({r.xMin(), r.yMin(), 0}));
    Vec2 b = RectTransformUtility::WorldToScreenPoint(item.camera, item.world.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    float w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    Color c = Multiply(PlaceholderColor(spriteName), item.graphic->color());
    c = Multiply(c, item.graphic->CanvasRendererColor());
    c.a *= item.alpha;
    SDL_Color sc = ToSdl(c);
    // The shorter side sets the radius, so the rounded corners cannot meet: a box of 100 by 50
    // gets 9 pixels.
    float radius = std::min(w, h) * 0.18f;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    auto add = [&](float x, float y) { verts.push_back({{x, static_cast<float>(screenHeight) - y}, sc, {0, 0}}); };
    add(cx, cy);
    // Centre and starting angle of the four corner arcs, in an order that walks round the rim once
    // without crossing it. These are bottom-up coordinates; add flips them.
    const float corners[4][3] = {{x1 - radius, y1 - radius, 0}, {x0 + radius, y1 - radius, 90},
                                 {x0 + radius, y0 + radius, 180}, {x1 - radius, y0 + radius, 270}};
    for (auto& k : corners) {
        // Seven points at steps of 15 degrees cover a quarter turn, which makes 28 rim points and,
        // with the centre, 29 vertices. That is no multiple of four, so AddMesh takes the shape
        // whole instead of as quads.
        for (int i = 0; i <= 6; ++i) {
            float ang = (k[2] + 15.0f * i) * std::numbers::pi_v<float> / 180.0f;
            add(k[0] + std::cos(ang) * radius, k[1] + std::sin(ang) * radius);
        }
    }
    int n = static_cast<int>(verts.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        // The last triangle returns to the first rim point; without the wrap a wedge would be
        // missing.
        indices.push_back(i == n ? 1 : i + 1);
    }
    const Part base = ClipOf(item, screenHeight);
    const size_t before = parts_.size();
    AddMesh(nullptr, nullptr, verts, indices, base);
    // Gathered after the box, so that it lies on top of it. Box and letter share the clip and
    // count as one drawn item.
    GatherInitial(InitialOf(spriteName), cx, cy, std::min(w, h) * 0.55f, screenHeight, base);
    if (parts_.size() > before) ++drawn_;
}

void UIRenderer::GatherInitial(char initial, float cx, float cy, float size, int screenHeight, const Part& base) {
    // The letter is sized to the box but kept within limits, so tiny and huge boxes still ask for
    // a usable glyph size: a short side of 50 gives 27.5, cut to 27.
    int px = std::clamp(static_cast<int>(size), 6, 200);
    auto font = Font::Get(Font::DefaultName());
    GlyphInfo g = font->Glyph(static_cast<uint32_t>(static_cast<unsigned char>(initial)), px, true);
    if (!g.hasPixels) return;
    std::shared_ptr<Texture2D> atlas = font->Atlas();
    SDL_Texture* tex = TextureFor(atlas);
    if (!tex) return;
    float w = g.maxX - g.minX, h = g.maxY - g.minY;
    // Centred by the extent of the glyph's pixels, not by its advance or baseline.
    float left = cx - w / 2, bottom = cy - h / 2;
    SDL_Color white{255, 255, 255, 235};
    float sh = static_cast<float>(screenHeight);
    // Corners run from the top left clockwise on the screen. The glyph's coordinates are
    // bottom-up, so its upper edge uses 1 - uvMax.y; this keeps the quad upright for AddMesh,
    // without a mirror.
    std::vector<SDL_Vertex> v = {{{left, sh - (bottom + h)}, white, {g.uvMin.x, 1 - g.uvMax.y}},
                                 {{left + w, sh - (bottom + h)}, white, {g.uvMax.x, 1 - g.uvMax.y}},
                                 {{left + w, sh - bottom}, white, {g.uvMax.x, 1 - g.uvMin.y}},
                                 {{left, sh - bottom}, white, {g.uvMin.x, 1 - g.uvMin.y}}};
    static const std::vector<int> kQuad = {0, 1, 2, 2, 3, 0};
    AddMesh(tex, atlas.get(), v, kQuad, base);
}

// Draws a batch of quads with rectangle copies where possible. False means nothing was drawn and
// the caller must send the batch as triangles; true means the whole batch has been dealt with,
// including the quads that had to go as triangles.
bool UIRenderer::CopyUprightQuads(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
    // Quads of four vertices drawn as 0,1,2 and 2,3,0.
    if (verts.size() % 4 != 0 || indices.size() != verts.size() / 4 * 6) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
    // A quad is copied when it is an upright rectangle showing an upright part of the texture in one
    // colour; the rest of the mesh goes as triangles, in mesh order.
    std::vector<SDL_Vertex> pending;
    std::vector<int> pendingIndices;
    // Sends the triangles collected so far. It has to run before each copy and once at the end, or
    // a turned quad would come out above one that follows it in the mesh.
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
            // The same test as in AddMesh, made again because the batch also holds the quads that
            // failed it there.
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
            // Takes the index back to its place in the quad and shifts it to where the quad now
            // stands among the pending vertices.
            for (int k = 0; k < 6; ++k) pendingIndices.push_back(base + indices[q / 4 * 6 + static_cast<size_t>(k)] - static_cast<int>(q));
            continue;
        }
        flush();
        // Texture coordinates become whole texels, each edge rounded by itself. For a baked piece
        // this gives back its exact place in the atlas, so it is copied pixel for pixel.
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
        // A copy has no vertex colours, so the tint is set on the texture. One colour per quad is
        // therefore a condition of the upright test.
        SDL_SetTextureColorMod(tex, c[0].color.r, c[0].color.g, c[0].color.b);
        SDL_SetTextureAlphaMod(tex, c[0].color.a);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
    flush();
    // The tint is state that stays with the texture, so it is put back to neutral after the last
    // copy.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

namespace {

// An SDL stream that appends what is written to a text.
SDL_RWops* MemoryWriter(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the text, which must outlive it. The callbacks are plain function
    // pointers and cannot capture, so they find the text through this field.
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
        // SDL counts objects, not bytes; returning count reports that all were taken.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the text stays with its owner.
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
    // Cleared so that a value found after the write belongs to the write or the flush.
    errno = 0;
    // Flushing pushes the buffered bytes out now, so that a full disk shows up as a failure here.
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
    int saved = errno;
    // fclose stands first so that the file is closed even after a failed write. It may also change
    // errno, which is why the earlier value was saved.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) *error = std::string("Couldn't write ") + file + ": " + std::strerror(saved ? saved : errno);
    return ok;
}

}  // namespace

namespace {

// Draws the UI as it stands onto the surface, over the background colour.
bool DrawScreenInto(SDL_Surface* surface, std::string* error) {
    // The renderer draws into the surface's own pixels, so the surface must outlive it.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        *error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawColor(r, 24, 28, 40, 255);
    SDL_RenderClear(r);
    {
        // The inner scope destroys the UIRenderer, and with it its textures, before the SDL
        // renderer they belong to. Being new, it uploads each picture afresh and bakes nothing,
        // since baking needs a request in the frame before.
        UIRenderer ui(r);
        ui.Draw();
    }
    // SDL queues drawing commands; presenting makes sure they have reached the surface before it
    // is read.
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
    // The last argument has SDL_image close the stream, which frees it, so nothing is released
    // here. The encoded bytes remain in png.
    bool ok = IMG_SavePNG_RW(surface, MemoryWriter(&png), 1) == 0;
    if (!ok) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    // The file is opened only once encoding has succeeded, so a failed encoding does not wipe an
    // existing one.
    return ok && WriteWhole(file, png, error);
}

// Lists the images on screen that show no real picture: those whose sprite is missing, given with
// its name, and sizeable plain boxes with no sprite set, given with an empty name. It reads the
// draw list without drawing; the rectangles are in pixels from the bottom left.
std::vector<UIRenderer::PlaceholderDraw> UIRenderer::Placeholders(float minSide) {
    std::vector<PlaceholderDraw> found;
    UISystem* ui = UISystem::Find();
    if (!ui) return found;
    const float screenWidth = static_cast<float>(Screen::Width()), screenHeight = static_cast<float>(Screen::Height());
    for (const UIDrawItem& item : ui->DrawList()) {
        auto* image = dynamic_cast<Image*>(item.graphic);
        if (!image || !item.visible || item.alpha <= 0) continue;
        const bool named = !image->spriteName().empty() || image->sprite();
        const bool missing = named && !Drawable(image->sprite().get());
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
            // Rectangles that do not meet would give a negative size, which becomes zero here and
            // is dropped below: a box ending at 100 against a clip starting at 150 gets width 0.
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
        // A missing picture is reported whatever its size or alpha. The filters below apply to
        // images without a sprite, which may well be plain on purpose.
        if (!missing) {
            if (image->GetMesh().vertices.empty()) continue;  // a filled bar at zero
            if (drawn.width < minSide || drawn.height < minSide || c.a < 0.1f) continue;
            // Passes over dark translucent shades: black at alpha 0.5 is left out, while opaque
            // black is listed.
            if (c.a < 1 && std::max({c.r, c.g, c.b}) <= 0.25f) continue;
        }
        found.push_back({image->gameObject(), missing ? image->spriteName() : std::string(), drawn.x, drawn.y, drawn.width, drawn.height, c});
    }
    return found;
}

// Draws the UI straight into a new texture's surface, so no pixels are copied afterwards. On
// failure it returns null with the reason in error.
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
    // The pixels were written directly into the surface, so the texture has to be told that they
    // changed.
    texture->MarkChanged();
    return texture;
}

}  // namespace engine
