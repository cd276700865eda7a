// The asset store: lookups by bundle path, missing assets, reference counts, asynchronous loads,
// downloaded bundles, the manifest and pictures decoded at their first draw.
#include "../ui/UiTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zip.h>

#include <nlohmann/json.hpp>

#include "engine/FileRead.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/UIRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using lexora::testing::LogCapture;

namespace {

class StoreTest : public lexora::testing::UiTest {
protected:
    AssetStore& Store() { return AssetStore::Get(); }
};

TEST_F(StoreTest, MissingAssetsGiveNothingAndOneErrorLine) {
    LogCapture log;
    struct Case {
        const char* path;
        AssetType type;
    };
    for (const Case& c : {Case{"Assets/Bundles/UI/Missing", AssetType::Template}, Case{"Assets/Bundles/UI/NoSprite", AssetType::Sprite},
                          Case{"Assets/Bundles/Audio/none", AssetType::AudioClip}}) {
        log.Clear();
        auto h = Store().Load(c.path, c.type);
        EXPECT_TRUE(h->IsDone());
        EXPECT_FALSE(h->Succeeded());
        EXPECT_FALSE(h->Result());
        EXPECT_EQ(log.Of(LogType::Error).size(), 1u) << c.path;
        EXPECT_TRUE(log.Contains(c.path));
        Store().Release(h);  // releasing nothing is harmless
    }
    // Paths leaving the bundle folders are refused.
    WriteAsset("secret.txt", "x");
    log.Clear();
    EXPECT_FALSE(Store().Load("Assets/Bundles/../secret", AssetType::Text)->Succeeded());
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
}

TEST_F(StoreTest, TypesAreReadFromTheirFiles) {
    WriteAsset("Bundles/Data/Words.txt", "alpha\nbeta");
    WriteAsset("Bundles/Data/Map.asset.json", R"({"SQLite3Version": {"Static.db": 3}})");
    WriteAsset("Bundles/Audio/click.clip.json", R"({"length": 0.25})");
    WriteAsset("Bundles/UI/Frame.sprite.json", R"({"size": [64, 32], "border": [4, 4, 4, 4]})");
    WriteAsset("Bundles/Atlas/Tips.atlas.json", R"({"sprites": [{"name": "Close", "rect": [0, 0, 16, 16]}]})");
    WriteAsset("Bundles/Mat/Gray.mat.json", R"({"shader": "UISprites/DefaultGray", "keywords": ["DefGray"], "floats": {"_Alpha": 0.5}})");
    // A WAV of one second: 8000 Hz, mono, 8 bits.
    std::string wav = "RIFF____WAVEfmt ";
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
    wav += "data";
    le(8000, 4);
    wav += std::string(8000, '\x80');
    WriteAsset("Bundles/Audio/beep.wav", wav);

    EXPECT_EQ(Store().Load<TextAsset>("Assets/Bundles/Data/Words")->Text(), "alpha\nbeta");
    EXPECT_EQ(Store().Load<DataAsset>("Assets/Bundles/Data/Map")->Data()["SQLite3Version"]["Static.db"], 3);
    EXPECT_FLOAT_EQ(Store().Load<AudioClip>("Assets/Bundles/Audio/click")->Length(), 0.25f);
    auto beep = Store().Load<AudioClip>("Assets/Bundles/Audio/beep");
    ASSERT_TRUE(beep);
    EXPECT_FLOAT_EQ(beep->Length(), 1.0f);
    EXPECT_EQ(beep->Frequency(), 8000);
    auto frame = Store().Load<Sprite>("Assets/Bundles/UI/Frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(frame->Border(), Vec4(4, 4, 4, 4));
    auto atlas = Store().Load<SpriteAtlas>("Assets/Bundles/Atlas/Tips");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->GetSprite("Close"));
    EXPECT_FALSE(atlas->GetSprite("Open"));
    // A sprite of an atlas by its path.
    EXPECT_EQ(Store().Load<Sprite>("Assets/Bundles/Atlas/Tips/Close"), atlas->GetSprite("Close"));
    auto gray = Store().Load<Material>("Assets/Bundles/Mat/Gray");
    ASSERT_TRUE(gray);
    EXPECT_TRUE(gray->IsKeywordEnabled("DefGray"));
    EXPECT_EQ(gray->GetShader()->Name(), "UISprites/DefaultGray");
    EXPECT_FLOAT_EQ(gray->GetFloat("_Alpha"), 0.5f);
}

TEST_F(StoreTest, ReferencesAreCountedAndReleased) {
    WriteAsset("Bundles/UI/Cell.prefab.json", R"({"name": "Cell"})");
    const std::string path = "Assets/Bundles/UI/Cell";
    auto a = Store().Load(path, AssetType::Template);
    auto b = Store().Load(path, AssetType::Template);
    EXPECT_EQ(a->Result(), b->Result());
    EXPECT_EQ(Store().ReferenceCount(path, AssetType::Template), 2);
    Store().Release(a);
    Store().Release(a);  // a handle releases once
    EXPECT_EQ(Store().ReferenceCount(path, AssetType::Template), 1);
    Store().Release(path);
    EXPECT_EQ(Store().ReferenceCount(path, AssetType::Template), 0);
    Store().Release(path);  // nothing held: no effect
    // An instance holding its acquisition releases it when destroyed.
    auto c = Store().Load(path, AssetType::Template);
    GameObject* instance = c->As<Template>()->Instantiate();
    Store().ReleaseOnDestroy(instance, c);
    EXPECT_EQ(Store().ReferenceCount(path, AssetType::Template), 1);
    Destroy(instance);
    Frames(1);
    EXPECT_EQ(Store().ReferenceCount(path, AssetType::Template), 0);
    // Also for an instance that was never active (no destroy hook runs for it).
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto d = Store().Load(path, AssetType::Template);
    Store().ReleaseOnDestroy(d->As<Template>()->Instantiate(hidden), d);
    Destroy(hidden);
    Frames(1);
    EXPECT_EQ(Store().ReferenceCount(path, AssetType::Template), 0);
}

class Loader : public Component {
public:
    std::vector<std::string> steps;
    Routine Load(std::string path) {
        auto h = AssetStore::Get().LoadAsync(path, AssetType::Text);
        steps.push_back(h->IsLoading() ? "loading" : "done");
        while (h->IsLoading()) co_await NextFrame();
        steps.push_back(h->Succeeded() ? h->As<TextAsset>()->Text() : "missing");
    }
};

TEST_F(StoreTest, AsynchronousLoadsCompleteOnALaterFrame) {
    WriteAsset("Bundles/Data/Hello.txt", "hello");
    GameObject* go = GameObject::Create("Loader");
    auto* loader = go->AddComponent<Loader>();
    int callbacks = 0;
    auto h = Store().LoadAsync("Assets/Bundles/Data/Hello", AssetType::Text, [&](const AssetHandle& done) {
        ++callbacks;
        EXPECT_TRUE(done->Succeeded());
    });
    loader->StartRoutine(loader->Load("Assets/Bundles/Data/Hello"));
    EXPECT_TRUE(h->IsLoading());
    EXPECT_EQ(callbacks, 0);
    Frames(1);
    EXPECT_TRUE(h->IsDone());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Store().ReferenceCount("Assets/Bundles/Data/Hello", AssetType::Text), 2);
    Frames(1);
    EXPECT_EQ(loader->steps, (std::vector<std::string>{"loading", "hello"}));
}

TEST_F(StoreTest, DownloadedBundlesComeFirstFromFoldersAndArchives) {
    WriteAsset("Bundles/Data/Level.txt", "packaged");
    std::filesystem::path folder = dir_.Path() / "data" / "levelmap";
    std::filesystem::create_directories(folder / "Bundles" / "Data");
    std::ofstream(folder / "Bundles" / "Data" / "Level.txt") << "downloaded";
    ASSERT_TRUE(Store().AddBundleRoot(folder.string()));
    EXPECT_EQ(Store().Load<TextAsset>("Assets/Bundles/Data/Level")->Text(), "downloaded");
    Store().Release("Assets/Bundles/Data/Level");
    // A zip archive with the same layout.
    std::string zipPath = (dir_.Path() / "bundle.zip").string();
    zipFile z = zipOpen64(zipPath.c_str(), 0);
    ASSERT_TRUE(z);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(z, "Bundles/Data/Other.txt", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0), ZIP_OK);
    std::string body = "zipped";
    zipWriteInFileInZip(z, body.data(), static_cast<unsigned>(body.size()));
    zipCloseFileInZip(z);
    zipClose(z, nullptr);
    ASSERT_TRUE(Store().AddBundleRoot(zipPath));
    EXPECT_EQ(Store().Load<TextAsset>("Assets/Bundles/Data/Other")->Text(), "zipped");
    EXPECT_EQ(Store().Load<TextAsset>("Assets/Bundles/Data/Level")->Text(), "downloaded");
    Store().RemoveBundleRoot(folder.string());
    Store().Release("Assets/Bundles/Data/Level");
    EXPECT_EQ(Store().Load<TextAsset>("Assets/Bundles/Data/Level")->Text(), "packaged");
}

TEST_F(StoreTest, ManifestAtlasesAndAtlasRequests) {
    EXPECT_THROW(Store().Initialize(), AssetStoreException);
    WriteAsset("Bundles/manifest.json", R"({"atlases": ["Atlas/HeadIcon"]})");
    WriteAsset("Bundles/Atlas/HeadIcon.atlas.json", R"({"sprites": [{"name": "Cat", "size": [10, 10]}]})");
    Store().Initialize();
    Store().Initialize();  // again after a reload
    EXPECT_TRUE(Store().AllSpriteAtlasesLoaded());
    // A sprite of an atlas not loaded yet asks the subscriber for the atlas by tag.
    WriteAsset("Bundles/Atlas/Tips.atlas.json", R"({"sprites": [{"name": "Close"}]})");
    std::vector<std::string> tags;
    int token = Store().SubscribeAtlasRequested([&](const std::string& tag, const auto& deliver) {
        tags.push_back(tag);
        deliver(Store().Load<SpriteAtlas>("Assets/Bundles/Atlas/" + tag));
    });
    EXPECT_TRUE(Store().LoadDependency<Sprite>("Assets/Bundles/Atlas/Tips/Close"));
    EXPECT_EQ(tags, std::vector<std::string>{"Tips"});
    Store().UnsubscribeAtlasRequested(token);
}

// A plain picture of side x side pixels (four bytes a pixel once decoded), written as a PNG.
void WriteSquarePng(const std::filesystem::path& file, int side) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Pictures nothing uses stay decoded within the limit, the least recently used leaving first; a picture
// in use stays whatever the limit; an atlas's sprites count its pixels once; a new bundle root or a
// lower limit lets them go.
TEST_F(StoreTest, DecodedPicturesStayWithinTheirLimitLeastRecentlyUsedFirst) {
    const std::filesystem::path assets = options_.assetsDir;
    for (const char* name : {"A", "B", "C"}) WriteSquarePng(assets / "Bundles/Pics" / (std::string(name) + ".png"), 4);
    WriteSquarePng(assets / "Bundles/Atlas/Sheet.png", 4);
    WriteAsset("Bundles/Atlas/Sheet.atlas.json",
               R"({"texture": "Sheet.png", "sprites": [{"name": "One", "rect": [0, 0, 2, 2]}, {"name": "Two", "rect": [2, 2, 2, 2]}]})");
    constexpr size_t kPicture = 4 * 4 * 4;
    Store().SetTextureCacheLimit(2 * kPicture);
    auto load = [&](const char* name) {
        return std::weak_ptr<Sprite>(Store().LoadDependency<Sprite>(std::string("Assets/Bundles/Pics/") + name));
    };
    std::weak_ptr<Sprite> a = load("A"), b = load("B");
    EXPECT_FALSE(a.expired());
    EXPECT_FALSE(b.expired());
    EXPECT_EQ(Store().TextureCacheBytes(), 2 * kPicture);
    EXPECT_EQ(Store().LoadDependency<Sprite>("Assets/Bundles/Pics/A"), a.lock());  // A used again: B is the oldest
    std::weak_ptr<Sprite> c = load("C");
    EXPECT_FALSE(a.expired());
    EXPECT_TRUE(b.expired());
    EXPECT_FALSE(c.expired());
    EXPECT_EQ(Store().TextureCacheBytes(), 2 * kPicture);

    // A picture in use outlives its place in the cache.
    std::shared_ptr<Sprite> held = Store().LoadDependency<Sprite>("Assets/Bundles/Pics/B");
    Store().SetTextureCacheLimit(0);
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(c.expired());
    EXPECT_EQ(Store().TextureCacheBytes(), 0u);
    EXPECT_EQ(Store().LoadDependency<Sprite>("Assets/Bundles/Pics/B"), held);

    // The atlas's two sprites share its one picture.
    Store().SetTextureCacheLimit(kPicture);
    std::weak_ptr<Sprite> one = Store().LoadDependency<Sprite>("Assets/Bundles/Atlas/Sheet/One");
    std::weak_ptr<Sprite> two = Store().LoadDependency<Sprite>("Assets/Bundles/Atlas/Sheet/Two");
    EXPECT_EQ(Store().TextureCacheBytes(), kPicture);
    ASSERT_FALSE(one.expired());
    EXPECT_EQ(one.lock()->Texture(), two.lock()->Texture());

    // A downloaded bundle may replace a kept picture: the next load reads it from there.
    Store().SetTextureCacheLimit(2 * kPicture);
    std::weak_ptr<Sprite> packaged = load("A");
    const std::filesystem::path folder = dir_.Path() / "data" / "pics";
    WriteSquarePng(folder / "Bundles/Pics/A.png", 2);
    ASSERT_TRUE(Store().AddBundleRoot(folder.string()));
    EXPECT_TRUE(packaged.expired());
    auto downloaded = Store().LoadDependency<Sprite>("Assets/Bundles/Pics/A");
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->Texture()->Width(), 2);
}

// A PNG picture is decoded at its first draw, its size known from its load; a file that does not read
// whole as a PNG is decoded at once, as before; one whose chunks read whole but whose pixels do not
// decode is drawn as a missing picture, with one error line.
TEST_F(StoreTest, PicturesAreDecodedAtTheirFirstDraw) {
    const std::filesystem::path pics = std::filesystem::path(options_.assetsDir) / "Bundles/Pics";
    WriteSquarePng(pics / "Red.png", 4);
    std::string png;
    ASSERT_TRUE(ReadWholeFile((pics / "Red.png").string(), &png));
    std::string spoilt = png;  // the image data overwritten, every chunk still whole
    const size_t idat = spoilt.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    size_t length = 0;
    for (size_t i = idat - 4; i < idat; ++i) length = (length << 8) | static_cast<uint8_t>(spoilt[i]);
    std::fill_n(spoilt.begin() + static_cast<std::ptrdiff_t>(idat + 4), length, '\xff');
    WriteAsset("Bundles/Pics/Spoilt.png", spoilt);
    WriteAsset("Bundles/Pics/Cut.png", png.substr(0, png.size() / 2));  // cut inside the image data
    WriteAsset("Bundles/Pics/Text.png", "not a picture");

    LogCapture log;
    EXPECT_FALSE(Store().LoadDependency<Sprite>("Assets/Bundles/Pics/Text"));
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
    // A file cut short is left to the decoder at once (which reads what it can), never deferred.
    auto cut = Store().LoadDependency<Sprite>("Assets/Bundles/Pics/Cut");
    EXPECT_TRUE(!cut || cut->Texture()->Decoded());
    auto red = Store().LoadDependency<Sprite>("Assets/Bundles/Pics/Red");
    auto broken = Store().LoadDependency<Sprite>("Assets/Bundles/Pics/Spoilt");
    ASSERT_TRUE(red && broken);
    for (const auto& sprite : {red, broken}) {
        EXPECT_TRUE(sprite->HasPixels());
        EXPECT_FALSE(sprite->Texture()->Decoded());
        EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 4, 4));
    }
    EXPECT_EQ(Store().TextureCacheBytes(), (cut ? 3u : 2u) * 4 * 4 * 4);

    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    Image* images[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = CreateUINode("Image", canvas);
        go->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {200.0f * static_cast<float>(i), 0}, {100, 100});
        images[i] = go->AddComponent<Image>();
        images[i]->LoadSprite(i == 0 ? "Pics/Red" : "Pics/Spoilt");
    }
    Frames(1);
    EXPECT_FALSE(red->Texture()->Decoded());  // frames without a renderer decode nothing

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
        UIRenderer renderer(sdl);
        log.Clear();
        for (int draw = 0; draw < 2; ++draw) {
            SDL_RenderClear(sdl);
            renderer.Draw();
        }
        EXPECT_EQ(renderer.DrawnCount(), 2);
    }
    const uint8_t* pixel = static_cast<const uint8_t*>(screen->pixels) + (1279 - 50) * screen->pitch + 50 * 4;
    EXPECT_EQ(Color32(pixel[0], pixel[1], pixel[2], pixel[3]), Color32(200, 40, 40, 255));
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    EXPECT_TRUE(red->Texture()->Decoded());
    EXPECT_EQ(red->Texture()->GetPixel(3, 3), Color32(200, 40, 40, 255).ToColor());
    EXPECT_FALSE(broken->HasPixels());
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u);  // the spoilt picture, once
    EXPECT_TRUE(log.Contains("Pics/Spoilt"));
}

}  // namespace
