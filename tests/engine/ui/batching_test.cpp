// The UI renderer's batches: parts of one texture and clip drawn together where that changes nothing on
// screen, overlapping parts in their order, masks, see-through tints, quads hidden under opaque ones, and
// the baked pieces of the software renderer drawing what the direct copies drew.
#include "UiTestSupport.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/render/UIRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace batching_test {

using BatchingTest = lexora::testing::UiTest;

// An 8 x 8 picture of one colour.
std::shared_ptr<Sprite> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto texture = std::make_shared<Texture2D>(8, 8);
    SDL_FillRect(texture->Surface(), nullptr, SDL_MapRGBA(texture->Surface()->format, r, g, b, a));
    texture->MarkChanged();
    return Sprite::Create(texture, Rect{0, 0, 8, 8});
}

// An image at (x, y) from the bottom-left of the screen.
Image* Place(GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = CreateUINode("Image", parent);
    go->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    return go->AddComponent<Image>();
}

// A software renderer on a 720 x 1280 picture; pixels are read with the origin bottom-left.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<UIRenderer> ui = std::make_unique<UIRenderer>(sdl);
    ~Target() {
        ui.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void Draw() {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        ui->Draw();
        SDL_RenderPresent(sdl);
    }
    Color32 At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + (1279 - y) * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(BatchingTest, PartsOfOneTextureShareABatchButOverlappingOnesKeepTheirOrder) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    auto red = Solid(255, 0, 0), blue = Solid(0, 0, 255);
    // Apart from each other: red, blue, red, blue.
    for (int i = 0; i < 4; ++i) Place(canvas, 100.0f * i, 1000, 50, 50)->SetSprite(i % 2 ? blue : red);
    // Overlapping: red, blue over it, red over the blue.
    Place(canvas, 0, 500, 100, 100)->SetSprite(red);
    Place(canvas, 50, 500, 100, 100)->SetSprite(blue);
    Place(canvas, 100, 500, 100, 100)->SetSprite(red);
    Frames(1);
    Target target;
    target.Draw();
    EXPECT_EQ(target.ui->DrawnCount(), 7);
    // The far-apart ones and the first of the pile: one red and one blue batch; then the blue over the
    // red, then the red over the blue.
    EXPECT_EQ(target.ui->BatchCount(), 4);
    const Color32 kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255);
    auto check = [&] {
        EXPECT_EQ(target.At(25, 550), kRed);
        EXPECT_EQ(target.At(75, 550), kBlue);
        EXPECT_EQ(target.At(125, 550), kRed);
        EXPECT_EQ(target.At(175, 550), kRed);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(target.At(100 * i + 25, 1025), i % 2 ? kBlue : kRed) << i;
        EXPECT_EQ(target.At(75, 1025), Color32(0, 0, 0, 255));
    };
    check();
    // Drawn the same way again: the scaled pictures come baked from one atlas, in one batch, the pile
    // still in its order.
    target.Draw();
    EXPECT_EQ(target.ui->BatchCount(), 1);
    check();
}

TEST_F(BatchingTest, MasksCutTheirPartsAndSeeThroughTintsBlendTheSameBakedOrNot) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    auto red = Solid(255, 0, 0), white = Solid(255, 255, 255), glass = Solid(0, 255, 0, 128);
    Place(canvas, 0, 0, 720, 400)->SetSprite(red);
    Image* veil = Place(canvas, 100, 100, 200, 200);
    veil->SetSprite(white);
    veil->SetColor({1, 1, 1, 0.5f});
    Place(canvas, 400, 100, 200, 200)->SetSprite(glass);
    // The same white picture inside a 100 x 100 mask and outside it.
    GameObject* mask = CreateUINode("Mask", canvas);
    mask->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {100, 700}, {100, 100});
    mask->AddComponent<RectMask2D>();
    Image* cut = Place(mask, -100, -100, 300, 300);
    cut->SetSprite(white);
    Place(canvas, 400, 700, 100, 100)->SetSprite(white);
    Frames(1);
    Target target;
    target.Draw();
    const Color32 pink = target.At(200, 200), tinted = target.At(500, 200);
    EXPECT_TRUE(Near(pink, Color32(255, 128, 128, 255), 3)) << int(pink.g);
    EXPECT_TRUE(Near(tinted, Color32(127, 128, 0, 255), 3)) << int(tinted.r) << "," << int(tinted.g);
    EXPECT_EQ(target.At(150, 750), Color32(255, 255, 255, 255));
    EXPECT_EQ(target.At(90, 750), Color32(0, 0, 0, 255));   // left of the mask
    EXPECT_EQ(target.At(150, 810), Color32(0, 0, 0, 255));  // above it
    EXPECT_EQ(target.At(450, 750), Color32(255, 255, 255, 255));
    // The second frame bakes the tinted and scaled pieces: the same picture.
    target.Draw();
    EXPECT_TRUE(Near(target.At(200, 200), pink, 2));
    EXPECT_TRUE(Near(target.At(500, 200), tinted, 2));
    EXPECT_EQ(target.At(150, 750), Color32(255, 255, 255, 255));
    EXPECT_EQ(target.At(90, 750), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.At(150, 810), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.At(99, 799), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.At(100, 799), Color32(255, 255, 255, 255));
}

TEST_F(BatchingTest, QuadsUnderAnOpaqueQuadAreLeftOutButNotUnderOneThatShowsThrough) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    auto red = Solid(255, 0, 0), blue = Solid(0, 0, 255), clear = Solid(0, 0, 255, 200);
    Place(canvas, 100, 100, 100, 100)->SetSprite(red);    // under the blue picture
    Place(canvas, 150, 400, 100, 100)->SetSprite(red);    // half under the plain cover
    Place(canvas, 50, 50, 300, 300)->SetSprite(blue);     // opaque picture
    Image* cover = Place(canvas, 0, 400, 200, 200);       // a plain opaque rectangle
    cover->SetColor({0, 1, 0, 1});
    Place(canvas, 400, 100, 100, 100)->SetSprite(red);    // under a see-through picture
    Place(canvas, 350, 50, 300, 300)->SetSprite(clear);
    Frames(1);
    Target target;
    target.Draw();
    EXPECT_EQ(target.ui->CoveredQuadCount(), 1);
    EXPECT_EQ(target.At(150, 150), Color32(0, 0, 255, 255));
    EXPECT_EQ(target.At(175, 450), Color32(0, 255, 0, 255));
    EXPECT_EQ(target.At(225, 450), Color32(255, 0, 0, 255));  // the uncovered half
    const Color32 through = target.At(450, 150);
    EXPECT_GT(through.r, 30);  // the red shows through
    EXPECT_GT(through.b, 150);
    // A cover that turns see-through hides nothing.
    cover->SetColor({0, 1, 0, 0.5f});
    Frames(1);
    target.Draw();
    EXPECT_EQ(target.ui->CoveredQuadCount(), 1);  // the blue picture still hides the first red one
    const Color32 mixed = target.At(175, 450);
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.g, 100);
}

}  // namespace batching_test
