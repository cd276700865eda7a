// The drawn look: nine-sliced pictures, tweened button tints, best-fit texts, particles, clip lengths.
#include "UiTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/UIRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using ArtTest = lexora::testing::UiTest;

// A 12 x 12 picture: a 4-pixel red frame around a white middle.
void WriteFramedPng(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // Starting at 4 and 4 wide leaves 12 - 4 - 4 = 4 pixels of red on each side, which matches the
    // border of 4 given to Frame.
    SDL_Rect middle{4, 4, 4, 4};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Owns the surface that TakeShot puts in it and frees it at the end of the test. It is filled
// through a pointer, so the surface keeps a single owner.
struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() {
        if (s) SDL_FreeSurface(s);
    }
    // Reads four bytes per pixel in r, g, b, a order, so the surface must be RGBA32. Rows are
    // stepped by pitch because SDL may pad them, and y counts down from the top. There is no range
    // check: x and y must lie inside the picture.
    Color32 At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Hands the surface back through a pointer because gtest's ASSERT macros need a function that
// returns void.
void TakeShot(const std::string& file, Shot* shot) {
    std::string error;
    ASSERT_TRUE(UIRenderer::SaveScreenshot(file, &error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    // IMG_Load chooses the pixel format from the file, and a PNG without alpha can arrive with
    // three bytes per pixel. Converting fixes the layout that Shot::At relies on.
    shot->s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
}

TEST_F(ArtTest, APictureWithABorderBesideItNineSlicesAndKeepsItsCorners) {
    WriteFramedPng(std::filesystem::path(options_.assetsDir) / "Bundles/Art/Frame.png");
    WriteFramedPng(std::filesystem::path(options_.assetsDir) / "Bundles/Art/Plain.png");
    // Only Frame gets a border file. Both pictures are otherwise the same and both are set to
    // Sliced, so any difference on screen comes from the border.
    WriteAsset("Bundles/Art/Frame.sprite.json", R"({"border": [4, 4, 4, 4]})");
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    // The sprite name serves as both the node's name and the file name under Art/. y is an offset
    // from the centre of the screen, upwards, so 250 puts the centre at row 640 - 250 = 390 of the
    // screenshot.
    auto make = [&](const char* sprite, float y) {
        GameObject* go = CreateUINode(sprite, canvas);
        go->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {400, 200});
        auto* image = go->AddComponent<Image>();
        image->LoadSprite(std::string("Art/") + sprite);
        image->SetType(Image::Type::Sliced);
        return image;
    };
    Image* sliced = make("Frame", 250);
    Image* plain = make("Plain", -250);
    ASSERT_TRUE(sliced->sprite() && sliced->sprite()->HasPixels());
    EXPECT_EQ(sliced->sprite()->Border(), Vec4(4, 4, 4, 4));
    EXPECT_EQ(plain->sprite()->Border(), Vec4());
    EXPECT_EQ(sliced->GetMesh().vertices.size(), 9u * 4u);  // corners, edges and the middle
    Frames(1);
    Shot shot;
    TakeShot((dir_.Path() / "sliced.png").string(), &shot);
    // The sliced one spans x 160..560, y 290..490 (y down): a 4-pixel red frame, white inside.
    EXPECT_EQ(shot.At(162, 292), Color32(255, 0, 0, 255));
    // Ten pixels in from the corner is past the 4-pixel frame. A frame scaled with the picture
    // would still be red here, as it is for the plain one at the same offset below.
    EXPECT_EQ(shot.At(170, 300), Color32(255, 255, 255, 255));
    EXPECT_EQ(shot.At(550, 480), Color32(255, 255, 255, 255));
    // Stretched whole, the plain one's frame is a third of its size.
    EXPECT_EQ(shot.At(170, 800), Color32(255, 0, 0, 255));
}

TEST_F(ArtTest, AFullScreenPictureDrawsWholeAndWithinTheScreen) {
    // A textured quad of the whole screen (a page background): SDL's software renderer writes past its
    // target for such a triangle unless the renderer draws it in parts.
    std::filesystem::path file = std::filesystem::path(options_.assetsDir) / "Bundles/Art/Backdrop.png";
    std::filesystem::create_directories(file.parent_path());
    // Half the screen's 720 x 1280 in each direction, so it is drawn at twice its size. The red
    // strip of 180 columns then covers screen columns 0 to 359, and the checks at 350 and 370
    // stand on either side of that edge.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 180, 640};
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 200, 0, 255));
    SDL_FillRect(pic, &left, SDL_MapRGBA(pic->format, 200, 0, 0, 255));
    IMG_SavePNG(pic, file.string().c_str());
    SDL_FreeSurface(pic);
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bg = CreateUINode("Background", canvas);
    // Anchors at opposite corners of the parent with a zero size delta make the node exactly as
    // large as the canvas.
    bg->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bg->AddComponent<Image>()->LoadSprite("Art/Backdrop");
    Frames(1);
    Shot shot;
    TakeShot((dir_.Path() / "backdrop.png").string(), &shot);
    EXPECT_EQ(shot.At(0, 0), Color32(200, 0, 0, 255));
    // Row 1279 and column 719 are the last ones of the screen, so these checks also catch a
    // picture that stops short of the far edges.
    EXPECT_EQ(shot.At(350, 1279), Color32(200, 0, 0, 255));
    EXPECT_EQ(shot.At(370, 640), Color32(0, 200, 0, 255));
    EXPECT_EQ(shot.At(719, 1279), Color32(0, 200, 0, 255));
}

TEST_F(ArtTest, ButtonTintsFadeOverTheTemplatesDuration) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = Instance(R"({"name": "Button", "rect": {"sizeDelta": [200, 100]},
        "components": [{"type": "Image"}, {"type": "Button", "colors": {"disabledColor": "#00000080", "fadeDuration": 0.2}}]})",
                              canvas);
    auto* button = go->GetComponent<Button>();
    auto* image = go->GetComponent<Image>();
    Frames(1);
    EXPECT_EQ(image->CanvasRendererColor(), Color::White());
    button->SetInteractable(false);
    Frames(6, 1.0f / 60);  // halfway
    // After 0.1 of 0.2 seconds, red is halfway from 1 to 0, and alpha is halfway from 1 to
    // 128/255, about 0.75. One frame moves red by 1/12, about 0.083, so the tolerance of 0.06
    // notices a fade that is a frame out.
    Color mid = image->CanvasRendererColor();
    EXPECT_TRUE(image->CrossFading());
    EXPECT_NEAR(mid.r, 0.5f, 0.06f);
    EXPECT_NEAR(mid.a, 0.75f, 0.04f);
    // Thirteen frames in all, one more than the twelve that 0.2 seconds takes, so rounding in the
    // summed steps cannot leave the fade unfinished.
    Frames(7, 1.0f / 60);
    EXPECT_FALSE(image->CrossFading());
    EXPECT_EQ(image->CanvasRendererColor(), Color(0, 0, 0, 128 / 255.0f));
    // Turned back part way, the fade starts from where it was.
    button->SetInteractable(true);
    // Three of twelve frames back towards white bring red to about 0.25.
    Frames(3, 1.0f / 60);
    button->SetInteractable(false);
    // Read before another frame runs: the new fade must still show about 0.25. Starting over from
    // either end colour would give 1 or 0 and miss the range below.
    Color back = image->CanvasRendererColor();
    EXPECT_GT(back.r, 0.1f);
    EXPECT_LT(back.r, 0.4f);
    // Without a duration the change shows at once.
    button->colors.fadeDuration = 0;
    // No frame runs between this call and the check, so the tint has to change within the call
    // itself.
    button->SetInteractable(true);
    EXPECT_EQ(image->CanvasRendererColor(), Color::White());
}

TEST_F(ArtTest, BestFitShrinksALongTextIntoItsBoxButNotBelowTheSmallestSize) {
    // The bounds on the font size finally shown. Equal bounds demand an exact size: 48 where
    // nothing has to shrink, 22 where shrinking stops at the minimum. The middle case leaves a
    // range, as its size depends on the font's measurements.
    struct Case {
        const char* text;
        Vec2 box;
        int expectAtMost, expectAtLeast;
    };
    for (const Case& c : {Case{"Hi", {300, 100}, 48, 48},
                          Case{"A much longer sentence than this box can hold at the largest size", {300, 120}, 40, 23},
                          Case{"So many words that even the smallest size cannot hold them all in this tiny box at all", {120, 40}, 22, 22}}) {
        GameObject* go = CreateUINode("Label");
        go->GetComponent<RectTransform>()->SetSizeDelta(c.box);
        auto* t = go->AddComponent<Text>();
        t->SetFontSize(48);
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(22);
        t->SetResizeTextMaxSize(48);
        t->SetText(c.text);
        // The result is dropped; the call is there so that the text has been laid out before its
        // shown size is read.
        t->GetMesh();
        EXPECT_LE(t->shownFontSize(), c.expectAtMost) << c.text;
        EXPECT_GE(t->shownFontSize(), c.expectAtLeast) << c.text;
        // What fits stays inside the box; the preferred size still asks for the full font size.
        if (c.expectAtLeast > 22) {
            // y grows upwards here, so the top is the largest y. Both start beyond any real
            // position, and the first vertex replaces them.
            float top = -1e9f, bottom = 1e9f;
            for (const UIVertex& v : t->GetMesh().vertices) {
                top = std::max(top, v.position.y);
                bottom = std::min(bottom, v.position.y);
            }
            EXPECT_LE(top - bottom, c.box.y + 1) << c.text;
        }
        if (c.expectAtMost < 48) { EXPECT_GT(t->preferredHeight(), c.box.y) << c.text; }
        DestroyImmediate(go);
    }
}

TEST_F(ArtTest, ParticlesAreEmittedDrawnAsQuadsAndFadeOverTheirLife) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    // A rate of zero leaves the burst as the sole source, which makes the count exactly 12. With
    // no looping and a life of 0.5 seconds, the system can run dry and reach its stop action.
    GameObject* go = Instance(R"({"name": "Burst", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "ParticleSystem",
        "duration": 0.2, "loop": false, "startLifetime": 0.5, "burstCount": 12, "rateOverTime": 0, "startSpeed": 100,
        "startSize": 20, "endSize": 0, "startColor": "#FF0000", "endColor": "#0000FF00", "stopAction": "Disable"}]})",
                              canvas);
    auto* ps = go->GetComponent<ParticleSystem>();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    GameObject* drawn = go->FindChild("Particles");
    ASSERT_TRUE(drawn);
    auto* quads = drawn->GetComponent<ParticleQuads>();
    ASSERT_TRUE(quads);
    EXPECT_EQ(quads->GetMesh().vertices.size(), 12u * 4u);
    EXPECT_EQ(ps->ColorAt(0), Color(1, 0, 0, 1));
    // The argument is the share of life gone by, not seconds. At 0.5 each channel lies midway
    // between (1, 0, 0, 1) and (0, 0, 1, 0); the size at 0.25 is 20 - 20 * 0.25 = 15.
    EXPECT_EQ(ps->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(ps->SizeAt(0.25f), 15);
    // They fly outwards from the node.
    Frames(10);
    float farthest = 0;
    for (const Particle& p : ps->particles()) farthest = std::max(farthest, std::hypot(p.position.x, p.position.y));
    EXPECT_GT(farthest, 5);
    // Once every particle has lived out its life the system stops (here: hides its object).
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(go->ActiveSelf());
    // The quads pointer is still good because stopping only deactivates the object. Its mesh must
    // be emptied too, or old particles would remain in it.
    EXPECT_TRUE(quads->GetMesh().vertices.empty());
    // Shown again, it plays again.
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
}

// The smallest Ogg Vorbis stream the length reader accepts: the identification page, then a last page
// whose sample position is `samples`.
std::string OggBytes(uint32_t rate, uint64_t samples) {
    // Builds one Ogg page around at most one packet. The packet must be shorter than 255 bytes,
    // because its length goes into a single size byte.
    auto page = [](uint8_t type, uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        // Appended as a character, since a zero inside a string literal would end the text there.
        p += '\0';
        p += static_cast<char>(type);
        // Lowest byte first, whatever the machine's own byte order: 44100 is 0xAC44 and is written
        // as 44 AC, then six zeros.
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
        p += std::string(12, '\0');  // serial, sequence, checksum
        p += static_cast<char>(packet.empty() ? 0 : 1);
        if (!packet.empty()) p += static_cast<char>(packet.size());
        return p + packet;
    };
    // The escape ends at the v, which is not a hex digit, so this is one byte of value 1 followed
    // by six letters.
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');
    id += '\x01';
    for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
    // Fills the packet up to the 30 bytes of a Vorbis identification header: 7 + 4 + 1 + 4 + 14.
    id += std::string(14, '\0');
    // Page type 2 marks the start of the stream and 4 its end. The last page carries no packet,
    // just the sample position.
    return page(2, 0, id) + page(4, samples, "");
}

TEST_F(ArtTest, OggClipsReportTheirLength) {
    struct Case {
        std::string bytes;
        float seconds;  // < 0: refused
    };
    // The length is samples divided by rate: 44100 / 22050 = 2 and 11025 / 44100 = 0.25. A rate of
    // zero has to be refused with -1 rather than divided by.
    for (const Case& c : {Case{OggBytes(22050, 44100), 2.0f}, Case{OggBytes(44100, 11025), 0.25f},
                          Case{OggBytes(0, 100), -1}, Case{"OggS but nothing after it", -1}, Case{"RIFF", -1}}) {
        EXPECT_FLOAT_EQ(OggVorbisLength(c.bytes), c.seconds);
    }
    WriteAsset("Bundles/Audio/two.ogg", OggBytes(22050, 44100));
    // The same bytes through the asset store: the path gains the Assets/ prefix and drops the .ogg
    // extension.
    auto clip = AssetStore::Get().Load<AudioClip>("Assets/Bundles/Audio/two");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
}

}  // namespace
