// Meshes of texts and images, mesh effects, and drawing into a screenshot.
#include "UiTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

#include "engine/render/UIRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicsInChildren.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using GraphicsTest = lexora::testing::UiTest;

Text* MakeText(const std::string& s, Vec2 size = {400, 200}) {
    GameObject* go = CreateUINode("Text");
    go->GetComponent<RectTransform>()->SetSizeDelta(size);
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(24);
    t->SetText(s);
    return t;
}

bool Degenerate(const UIMesh& m, size_t quad) {
    const auto& v = m.vertices;
    return v[quad * 4].position == v[quad * 4 + 1].position && v[quad * 4].position == v[quad * 4 + 2].position &&
           v[quad * 4].position == v[quad * 4 + 3].position;
}

// The graphics of a subtree by their type bit: the same list, in the same order, as the general lookup,
// inactive parts included or not.
TEST_F(GraphicsTest, GraphicsInChildrenListWhatTheGeneralLookupLists) {
    GameObject* root = CreateUINode("Root");
    root->AddComponent<Image>();
    GameObject* label = CreateUINode("Label", root);
    label->AddComponent<Text>();
    GameObject* hidden = CreateUINode("Hidden", root);
    hidden->AddComponent<Image>();
    GameObject* deep = CreateUINode("Deep", hidden);
    deep->AddComponent<Image>();
    deep->AddComponent<RectMask2D>();
    CreateUINode("Bare", label);
    hidden->SetActive(false);
    for (bool inactive : {false, true}) {
        EXPECT_EQ(GraphicsInChildren<Image>(root, inactive), root->GetComponentsInChildren<Image>(inactive)) << inactive;
        EXPECT_EQ(GraphicsInChildren<Text>(root, inactive), root->GetComponentsInChildren<Text>(inactive)) << inactive;
        EXPECT_EQ(GraphicsInChildren<Graphic>(root, inactive), root->GetComponentsInChildren<Graphic>(inactive)) << inactive;
    }
    EXPECT_EQ(GraphicsInChildren<Image>(root, true).size(), 3u);
}

TEST_F(GraphicsTest, TextMeshHasOneQuadPerCharacterIncludingTagsSpacesAndBreaks) {
    struct Case {
        std::string text;
        size_t quads;
        std::set<size_t> invisible;  // quads that must be degenerate
    };
    for (const Case& c : {Case{"ab c", 4, {2}},
                          Case{"a\nb", 3, {1}},
                          Case{"<color=blue>x</color>", 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}},
                          Case{"<b>A</b>\xC3\xA9", 9, {0, 1, 2, 4, 5, 6, 7}},
                          Case{"\xF0\x9F\x98\x80z", 3, {1}}}) {  // an emoji counts as two characters
        Text* t = MakeText(c.text);
        const UIMesh& m = t->GetMesh();
        ASSERT_EQ(m.vertices.size(), c.quads * 4) << c.text;
        ASSERT_EQ(m.indices.size(), c.quads * 6) << c.text;
        for (size_t q = 0; q < c.quads; ++q) {
            EXPECT_EQ(Degenerate(m, q), c.invisible.count(q) == 1) << c.text << " quad " << q;
        }
        // Quads in triangle order 0,1,2 and 2,3,0.
        EXPECT_EQ(std::vector<int>(m.indices.begin(), m.indices.begin() + 6), (std::vector<int>{0, 1, 2, 2, 3, 0}));
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(GraphicsTest, RichTextColoursAndTruncatedLines) {
    Text* t = MakeText("a<color=#FF0000>b</color><color=red>c</color>d");
    t->SetColor({0, 1, 0, 1});
    const UIMesh& m = t->GetMesh();
    auto quadColor = [&](size_t q) { return m.vertices[q * 4].color; };
    EXPECT_EQ(quadColor(0), Color32(0, 255, 0, 255));
    EXPECT_EQ(quadColor(16), Color32(255, 0, 0, 255));  // b
    EXPECT_EQ(quadColor(36), Color32(255, 0, 0, 255));  // c
    EXPECT_EQ(quadColor(45), Color32(0, 255, 0, 255));  // d
    // Three lines in a rectangle two lines high: the third line's characters have no quads.
    Text* lines = MakeText("one\ntwo\nsix", {400, 1});
    float line = lines->preferredHeight() / 3;
    lines->GetComponent<RectTransform>()->SetSizeDelta({400, line * 2 + 1});
    EXPECT_EQ(lines->GetMesh().vertices.size(), 8u * 4);
    EXPECT_EQ(lines->lineCount(), 2);
    lines->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(lines->GetMesh().vertices.size(), 11u * 4);
    // A tag that is not one of ours is plain text.
    EXPECT_EQ(MakeText("<q>")->VisibleText(), "<q>");
    EXPECT_EQ(MakeText("<size=30>big</size> <b>x</b>")->VisibleText(), "big x");
}

class ShiftEffect : public BaseMeshEffect {
public:
    float dx = 5;
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += dx;
            vh.SetUIVertex(v, i);
        }
    }
};

TEST_F(GraphicsTest, MeshEffectsRewriteTheMeshAndToggleRebuilds) {
    GameObject* go = CreateUINode("Img");
    go->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    auto* image = go->AddComponent<Image>();
    auto* effect = go->AddComponent<ShiftEffect>();
    EXPECT_EQ(image->GetMesh().vertices[0].position.x, 0.0f);  // -5 + 5
    effect->SetEnabled(false);
    EXPECT_EQ(image->GetMesh().vertices[0].position.x, -5.0f);
    effect->dx = 7;
    effect->SetEnabled(true);
    EXPECT_EQ(image->GetMesh().vertices[0].position.x, 2.0f);
}

float MeshArea(const UIMesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[static_cast<size_t>(m.indices[i])].position;
        Vec3 b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position;
        Vec3 c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST_F(GraphicsTest, FilledImagesCoverTheirFillAmount) {
    GameObject* go = CreateUINode("Fill");
    go->GetComponent<RectTransform>()->SetSizeDelta({100, 50});
    auto* image = go->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;  // negative: only some area (angles do not split a 2:1 rectangle evenly)
    };
    for (const Case& c : {Case{Image::FillMethod::Horizontal, 0, 0.3f, 1500}, Case{Image::FillMethod::Vertical, 1, 0.5f, 2500},
                          Case{Image::FillMethod::Radial360, 0, 0.25f, 1250}, Case{Image::FillMethod::Radial360, 2, 0.5f, 2500},
                          Case{Image::FillMethod::Radial180, 1, 0.5f, 2500}, Case{Image::FillMethod::Radial90, 3, 0.5f, 3750},
                          Case{Image::FillMethod::Radial360, 1, 0.6f, -1}}) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        if (c.area < 0) {
            EXPECT_GT(MeshArea(image->GetMesh()), 0);
        } else {
            EXPECT_NEAR(MeshArea(image->GetMesh()), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.origin;
        }
    }
    image->SetFillAmount(0);
    EXPECT_TRUE(image->GetMesh().vertices.empty());
}

TEST_F(GraphicsTest, ScreenshotShowsTextPlaceholdersAndMasks) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    // A missing sprite draws as a rounded placeholder; a text in white on top; a masked child is cut.
    GameObject* icon = CreateUINode("Icon", canvas);
    icon->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {200, 200});
    icon->AddComponent<Image>()->LoadSprite("UI/Missing/Star");
    Text* label = MakeText("Hello");
    label->gameObject()->SetParent(canvas, false);
    label->SetFontSize(80);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    GameObject* mask = CreateUINode("Mask", canvas);
    mask->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {100, 100});
    mask->AddComponent<RectMask2D>();
    GameObject* big = CreateUINode("Big", mask);
    big->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
    big->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    Frames(1);

    std::string file = (dir_.Path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(UIRenderer::SaveScreenshot(file, &error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->w, 720);
    ASSERT_EQ(s->h, 1280);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    // The text area (centre of the screen) holds both white-ish and background pixels.
    std::set<uint32_t> colours;
    for (int y = 600; y < 680; y += 2) {
        for (int x = 260; x < 460; x += 2) {
            Color32 c = pixel(x, y);
            colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 10u);
    Color32 background = pixel(5, 5);
    EXPECT_FALSE(pixel(300, 340) == background);  // inside the placeholder, left of its initial
    // Red only inside the mask's 100 x 100 square around (360, 940).
    EXPECT_EQ(pixel(360, 940), Color32(255, 0, 0, 255));
    EXPECT_EQ(pixel(360, 1000), background);
    SDL_FreeSurface(s);
}

}  // namespace

namespace {

// A picture whose top half is red and bottom half blue, written as a PNG asset.
void WritePng(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, 4, 2}, bottom{0, 2, 4, 2};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

TEST_F(GraphicsTest, SpritesFromPicturesAndAtlasesDrawTheRightWayUp) {
    WritePng(std::filesystem::path(options_.assetsDir) / "Bundles/UI/Flag.png");
    WritePng(std::filesystem::path(options_.assetsDir) / "Bundles/Atlas/Flags.png");
    // The atlas's sprite "Bottom" is the blue lower half (rectangles have their origin at the bottom).
    WriteAsset("Bundles/Atlas/Flags.atlas.json", R"({"texture": "Flags.png", "sprites": [{"name": "Bottom", "rect": [0, 0, 4, 2]}]})");
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* flag = CreateUINode("Flag", canvas);
    flag->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {200, 200});
    auto* image = flag->AddComponent<Image>();
    image->LoadSprite("UI/Flag");
    ASSERT_TRUE(image->sprite() && image->sprite()->HasPixels());
    image->SetNativeSize();
    EXPECT_EQ(flag->GetComponent<RectTransform>()->SizeDelta(), Vec2(4, 4));
    flag->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    GameObject* part = CreateUINode("Part", canvas);
    part->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {200, 100});
    part->AddComponent<Image>()->LoadSprite("Atlas/Flags/Bottom");
    Frames(1);
    std::string file = (dir_.Path() / "flags.png").string();
    std::string error;
    ASSERT_TRUE(UIRenderer::SaveScreenshot(file, &error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    // The flag spans rows 340..540 of the picture (y down): red above, blue below.
    EXPECT_EQ(pixel(360, 370), Color32(255, 0, 0, 255));
    EXPECT_EQ(pixel(360, 510), Color32(0, 0, 255, 255));
    // The atlas part spans rows 790..890 and is blue throughout.
    EXPECT_EQ(pixel(360, 800), Color32(0, 0, 255, 255));
    EXPECT_EQ(pixel(360, 880), Color32(0, 0, 255, 255));
    SDL_FreeSurface(s);
}

}  // namespace

namespace {

// What the screen draws as unfinished pictures: a missing picture (at any size) and a plain rectangle
// large enough to see; not a drawn picture, a touch area, a dark veil, a small dot, a filled bar at zero
// or what lies off the screen or behind a mask.
TEST_F(GraphicsTest, PlaceholdersListMissingPicturesAndPlainRectanglesOnly) {
    WritePng(std::filesystem::path(options_.assetsDir) / "Bundles/UI/Flag.png");
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    auto add = [&](const char* name, Vec2 at, Vec2 size, Color colour, const char* sprite = nullptr, GameObject* parent = nullptr) {
        GameObject* go = CreateUINode(name, parent ? parent : canvas);
        go->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        auto* image = go->AddComponent<Image>();
        if (sprite) image->LoadSprite(sprite);
        image->SetColor(colour);
        return image;
    };
    add("Missing", {0, 400}, {8, 8}, Color::White(), "UI/Missing/Star");
    add("Plain", {0, 300}, {120, 60}, {0.9f, 0.3f, 0.2f, 1});
    add("Drawn", {0, 200}, {120, 60}, {0.9f, 0.3f, 0.2f, 1}, "UI/Flag");
    add("Touch", {0, 100}, {300, 300}, {1, 1, 1, 0.02f});
    add("Veil", {0, 0}, {720, 1280}, {0.1f, 0.1f, 0.15f, 0.7f});
    add("Dot", {-200, 0}, {10, 10}, {1, 0, 0, 1});
    add("Gone", {2000, 0}, {100, 100}, {1, 0, 0, 1});
    // A picture taken away is a plain rectangle, not the placeholder of the picture it drew before.
    add("Cleared", {200, 300}, {120, 60}, {0.9f, 0.3f, 0.2f, 1}, "UI/Flag")->SetSprite(nullptr);
    Image* bar = add("Bar", {0, -100}, {200, 30}, {0, 1, 0, 1});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0);
    GameObject* mask = CreateUINode("Mask", canvas);
    mask->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {10, 10});
    mask->AddComponent<RectMask2D>();
    add("Cut", {0, 0}, {400, 400}, {1, 0, 0, 1}, nullptr, mask);
    Frames(1);
    std::set<std::string> found;
    for (const UIRenderer::PlaceholderDraw& p : UIRenderer::Placeholders(16)) {
        found.insert(p.object->Name() + (p.sprite.empty() ? "" : " '" + p.sprite + "'"));
        if (p.object->Name() == "Plain") {
            EXPECT_NEAR(p.width, 120, 1);
            EXPECT_NEAR(p.height, 60, 1);
        }
    }
    EXPECT_EQ(found, (std::set<std::string>{"Missing 'UI/Missing/Star'", "Plain", "Cleared"}));
}

}  // namespace
