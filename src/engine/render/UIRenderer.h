// Draws the UI with SDL2: canvases in order, images as their sprite (or, when the sprite is missing, as a
// coloured rounded rectangle with the sprite name's initial), texts from their font atlas, masks as clip
// rectangles, alpha from canvas groups. The same code draws into the window and, headless, into an
// off-screen surface for screenshots.
#pragma once

#include <map>
#include <memory>
#include <string>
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

private:
    struct CachedTexture {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint64_t generation = 0;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<Texture2D>& texture);
    void DrawItem(const UIDrawItem& item, int screenHeight);
    // Draws a textured quad mesh, upright quads as copies of part of the texture (much cheaper in the
    // software renderer than triangles); false when the mesh is not made of quads.
    bool CopyUprightQuads(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
    void DrawPlaceholder(const UIDrawItem& item, int screenHeight, const std::string& spriteName);
    void DrawInitial(char initial, float cx, float cy, float size, int screenHeight);

    SDL_Renderer* renderer_;
    std::map<const Texture2D*, CachedTexture> textures_;
    int drawn_ = 0;
};

}  // namespace engine
