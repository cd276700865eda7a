// Draws the UI with SDL2: canvases in order, images as their sprite (or, when the sprite is missing, as a
// coloured rounded rectangle with the sprite name's initial), texts from their font atlas, masks as clip
// rectangles, alpha from canvas groups. The same code draws into the window and, headless, into an
// off-screen surface for screenshots.
//
// A frame is drawn in batches: every graphic's mesh becomes a part (one texture, one clip rectangle, its
// screen bounds); a part goes into the lowest layer above every earlier part it overlaps (the same layer
// when that part shares its texture and clip), and each layer draws one SDL_RenderGeometry call per texture
// and clip. Parts that do not overlap may so change places; overlapping ones never do. Quads hidden under
// a later opaque upright quad (a plain colour, or an opaque part of a picture) are left out.
// On the software renderer, an upright quad drawn scaled or tinted is slow to blit; one that was drawn the
// same way in the frame before is drawn from a baked copy (scaled and tinted once, kept in an atlas) with
// plain 1:1 copies.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class GameObject;
class Texture2D;
struct UIDrawItem;

class UIRenderer {
public:
    explicit UIRenderer(SDL_Renderer* renderer);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Draws every canvas over the target's current content; screen pixels map 1:1 to the target.
    void Draw();
    // Number of graphics drawn by the last Draw.
    int DrawnCount() const { return drawn_; }

    // Draws the UI as it stands into a picture of the screen's size on the background colour and saves
    // it as PNG. False (with a reason) when it cannot.
    static bool SaveScreenshot(const std::string& file, std::string* error);
    // The same picture as a texture; nullptr (with a reason) when it cannot be drawn.
    static std::shared_ptr<Texture2D> CaptureScreen(std::string* error);

    // What the screen draws now that a player would take for an unfinished picture: an image whose
    // picture is not packaged (the named placeholder), and an image without a picture drawn as a plain
    // rectangle of at least minSide pixels each way, not nearly transparent and not a dark veil (a
    // see-through shade darker than a quarter of white). Rectangles are screen pixels, origin bottom-left.
    struct PlaceholderDraw {
        GameObject* object = nullptr;
        std::string sprite;  // the missing picture's name; empty for a plain rectangle
        float x = 0, y = 0, width = 0, height = 0;
        Color color;
    };
    static std::vector<PlaceholderDraw> Placeholders(float minSide);

    // Batches drawn by the last Draw (SDL_RenderGeometry calls or runs of quad copies), and the quads
    // left out as covered.
    int BatchCount() const { return batches_; }
    int CoveredQuadCount() const { return coveredQuads_; }

private:
    struct CachedTexture {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint64_t generation = 0;
    };
    // A run of a graphic's mesh with one texture: vertices [v0, v0 + vn) and indices [i0, i0 + in) of the
    // frame's arrays, indices relative to v0.
    struct Part {
        SDL_Texture* texture = nullptr;
        const Texture2D* source = nullptr;
        int v0 = 0, vn = 0, i0 = 0, in = 0;
        bool clipped = false;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels covered (top-left origin, end exclusive)
        int layer = 0;
        int order = 0;
        int key = 0;         // its texture and clip, numbered in order of first use
        bool quads = false;  // separate quads, six indices each
    };
    // A piece of a texture drawn at one size and colour.
    struct PieceKey {
        SDL_Texture* texture;
        uint64_t generation;
        int sx, sy, sw, sh, dw, dh;
        uint32_t color;
        bool operator==(const PieceKey&) const = default;
    };
    struct PieceHash {
        size_t operator()(const PieceKey& k) const;
    };
    struct BakedPiece {
        int x = 0, y = 0;  // in the atlas
    };

    static constexpr int kAtlasSide = 2048;
    static constexpr int kMaxPieceArea = 256 * 256;
    static constexpr int kMinCoverArea = 32 * 32;  // smaller opaque quads hide too little to look for
    static constexpr size_t kMaxCovers = 8;

    SDL_Texture* TextureFor(const std::shared_ptr<Texture2D>& texture);
    static Part ClipOf(const UIDrawItem& item, int screenHeight);
    void GatherItem(const UIDrawItem& item, int screenHeight);
    void GatherPlaceholder(const UIDrawItem& item, int screenHeight, const std::string& spriteName);
    void GatherInitial(char initial, float cx, float cy, float size, int screenHeight, const Part& base);
    // Adds the vertices (and quad indices) as parts of the frame, upright quads on whole pixels and,
    // on the software renderer, baked where they were drawn the same way before.
    void AddMesh(SDL_Texture* tex, const Texture2D* source, std::vector<SDL_Vertex>& verts, const std::vector<int>& indices, const Part& base);
    void FinishPart(Part& part);
    void LeaveOutCovered();
    void AssignLayers();
    void DrawBatches();
    // Draws a textured quad mesh, upright quads as copies of part of the texture (much cheaper in the
    // software renderer than triangles); false when the mesh is not made of quads.
    bool CopyUprightQuads(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
    // The baked copy of a piece, made now when it was asked for in the frame before; nullptr without.
    const BakedPiece* Baked(const PieceKey& key, const Texture2D* source);
    bool Opaque(const PieceKey& key, const Texture2D* source);
    void ForgetPieces(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::map<const Texture2D*, CachedTexture> textures_;
    int drawn_ = 0;
    int batches_ = 0;
    int coveredQuads_ = 0;
    int screenW_ = 0, screenH_ = 0;

    // The frame being drawn.
    std::vector<SDL_Vertex> verts_;
    std::vector<uint8_t> quadOpaque_;  // by vertex: 1 on the first vertex of an opaque upright quad
    std::vector<int> indices_;
    std::vector<Part> parts_;
    std::vector<SDL_Vertex> scratchVerts_;
    std::vector<int> scratchIndices_;
    std::vector<std::vector<int>> grid_;
    std::vector<int> seen_;
    std::vector<int> order_;
    std::vector<uint8_t> bakeBuffer_;

    // Baked pieces (software renderer): an atlas filled in shelves, emptied when full.
    SDL_Texture* atlas_ = nullptr;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    uint64_t frame_ = 0, atlasResetFrame_ = 0;
    bool atlasFull_ = false;
    std::unordered_map<PieceKey, BakedPiece, PieceHash> baked_;
    std::unordered_map<PieceKey, uint64_t, PieceHash> askedFor_;  // pieces not baked: the frame last asked
    std::unordered_map<PieceKey, bool, PieceHash> opaque_;       // whether a piece's pixels are all opaque
};

}  // namespace engine
