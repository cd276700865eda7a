// Cost of the UI layer: one frame with 1,500 UI nodes, 200 running tweens and one pointer event
// (headless, and drawn into an off-screen surface by the software renderer; goal for the frame with
// pictures and particles: 16.7 ms, and it fails when the pictures did not load or no particle lives),
// and instancing a 300-node template.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/render/UIRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine(const char* name) {
    engine::EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / name).string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    engine::Debug::SetConsoleEnabled(false);
    return std::make_unique<engine::Engine>(options);
}

// 1,500 nodes: 25 rows of a background, a title text and 58 cells (image + button + label every
// second cell), as a list page would have.
engine::GameObject* BuildScene(int* clicks) {
    using namespace engine;
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    int nodes = 1;
    for (int row = 0; nodes < 1500; ++row) {
        GameObject* r = CreateUINode("Row" + std::to_string(row), canvas);
        r->GetComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -50.0f * row}, {0, 48});
        r->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
        ++nodes;
        GameObject* title = CreateUINode("Title", r);
        auto* t = title->AddComponent<Text>();
        t->SetText("Row " + std::to_string(row));
        t->SetFontSize(20);
        ++nodes;
        for (int i = 0; i < 58 && nodes < 1500; ++i) {
            GameObject* cell = CreateUINode("Cell" + std::to_string(i), r);
            cell->GetComponent<RectTransform>()->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12.0f * i, 0}, {10, 40});
            cell->AddComponent<Image>()->SetColor({0.8f, 0.6f, 0.2f, 1});
            ++nodes;
            if (i % 2 == 0 && nodes < 1500) {
                auto* b = cell->AddComponent<Button>();
                b->onClick.AddListener([clicks] { ++*clicks; });
                GameObject* label = CreateUINode("Label", cell);
                label->AddComponent<Text>()->SetText("x");
                ++nodes;
            }
        }
    }
    return canvas;
}

void StartTweens(engine::GameObject* canvas) {
    using namespace engine;
    auto images = canvas->GetComponentsInChildren<Image>();
    for (int i = 0; i < 200; ++i) {
        Image* img = images[static_cast<size_t>(i * 7) % images.size()];
        if (i % 2 == 0) {
            Tweens::Fade(img, 0.2f, 1.5f).SetLoops(-1, LoopType::Yoyo);
        } else {
            Tweens::Scale(img->gameObject(), 1.2f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        }
    }
}

void BM_UiFrame(benchmark::State& state) {
    auto eng = MakeEngine("lexora-bench-ui");
    int clicks = 0;
    engine::GameObject* canvas = BuildScene(&clicks);
    StartTweens(canvas);
    eng->RunFrames(3);
    auto& events = engine::EventSystem::Current();
    engine::Vec2 at{16, 1280 - 24};
    bool down = true;
    for (auto _ : state) {
        if (down) {
            events.InjectPointerDown(at);
        } else {
            events.InjectPointerUp(at);
        }
        down = !down;
        eng->Step(1.0f / 60.0f);
    }
    state.SetLabel("1500 nodes, " + std::to_string(engine::Tweens::ActiveCount()) + " tweens, 1 pointer event; clicks " +
                   std::to_string(clicks));
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// Frames of the scene drawn by the software renderer into a 720 x 1280 surface, with a pointer going
// down and up on the first cell every other frame.
void RunDrawnFrames(benchmark::State& state, std::unique_ptr<engine::Engine> eng, int warmUpFrames, const std::string& what,
                    const std::function<int()>& particles = nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    engine::UIRenderer renderer(sdl);
    eng->AddSystem(engine::FramePhase::Render, [&] {
        SDL_RenderClear(sdl);
        renderer.Draw();
    });
    eng->RunFrames(warmUpFrames);
    auto& events = engine::EventSystem::Current();
    bool down = true;
    for (auto _ : state) {
        if (down) {
            events.InjectPointerDown({16, 1280 - 24});
        } else {
            events.InjectPointerUp({16, 1280 - 24});
        }
        down = !down;
        eng->Step(1.0f / 60.0f);
    }
    state.SetLabel("software renderer, 720 x 1280, " + std::to_string(renderer.DrawnCount()) + " graphics drawn in " +
                   std::to_string(renderer.BatchCount()) + " batches" + what);
    const int live = particles ? particles() : -1;
    if (particles) state.counters["particles"] = live;
    eng.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    if (live == 0) state.SkipWithError("no particles were drawn");
}

void BM_UiFrameDrawn(benchmark::State& state) {
    auto eng = MakeEngine("lexora-bench-ui-draw");
    int clicks = 0;
    StartTweens(BuildScene(&clicks));
    RunDrawnFrames(state, std::move(eng), 3, "");
}
BENCHMARK(BM_UiFrameDrawn)->Unit(benchmark::kMicrosecond);

// The same frame dressed as the game draws it: nine-sliced panel and button pictures, the display face
// for the titles, and a stream of particles on every row.
void BM_UiFrameDrawnPictures(benchmark::State& state) {
    auto eng = MakeEngine("lexora-bench-ui-art");
    int clicks = 0;
    engine::GameObject* canvas = BuildScene(&clicks);
    int pictures = 0;
    for (engine::Image* image : canvas->GetComponentsInChildren<engine::Image>()) {
        bool row = image->gameObject()->Parent() == canvas;
        image->LoadSprite(row ? "Art/Common/Panel" : "Art/Common/Button");
        image->SetType(engine::Image::Type::Sliced);
        pictures += image->sprite() && image->sprite()->HasPixels() ? 1 : 0;
    }
    if (pictures == 0) return state.SkipWithError("the panel and button pictures did not load");
    for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
        if (text->gameObject()->Name() == "Title") text->SetFont("Comfortaa");
    }
    for (engine::GameObject* row : canvas->Children()) {
        auto* stream = engine::CreateUINode("Sparkles", row)->AddComponent<engine::ParticleSystem>();
        stream->rateOverTime = 20;
        stream->startLifetime = 1;
    }
    StartTweens(canvas);
    std::vector<engine::ParticleSystem*> streams = canvas->GetComponentsInChildren<engine::ParticleSystem>();
    auto particles = [&] {
        int n = 0;
        for (engine::ParticleSystem* p : streams) n += p->particleCount();
        return n;
    };
    RunDrawnFrames(state, std::move(eng), 60, ", " + std::to_string(pictures) + " pictures and particles (goal: 16.7 ms a frame)", particles);
}
BENCHMARK(BM_UiFrameDrawnPictures)->Unit(benchmark::kMicrosecond);

// A 300-node template: 50 items of an icon, a count text, a button with a label, a badge and a mask.
std::shared_ptr<engine::Template> MakeTemplate() {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < 49; ++i) {
        nlohmann::ordered_json item = {
            {"name", "Item" + std::to_string(i)},
            {"rect", {{"anchoredPosition", {0, -60 * i}}, {"sizeDelta", {600, 56}}}},
            {"components", {{{"type", "Image"}, {"color", "#303850"}}, {{"type", "RectMask2D"}}}},
            {"children",
             {{{"name", "Icon"}, {"rect", {{"sizeDelta", {48, 48}}}}, {"components", {{{"type", "Image"}, {"sprite", "UI/Prop/10010"}}}}},
              {{"name", "Count"}, {"rect", {{"sizeDelta", {100, 40}}}}, {"components", {{{"type", "Text"}, {"text", "x200"}, {"fontSize", 24}}}}},
              {{"name", "Claim"},
               {"rect", {{"sizeDelta", {120, 44}}}},
               {"components", {{{"type", "Image"}}, {{"type", "Button"}, {"onClick", {{{"target", ""}, {"component", "Image"}, {"method", "SetNativeSize"}}}}}}},
               {"children", {{{"name", "Label"}, {"rect", {}}, {"components", {{{"type", "Text"}, {"text", "Claim"}}}}}}}},
              {{"name", "Badge"}, {"active", false}, {"rect", {}}, {"components", {{{"type", "Image"}}}}}}}};
        items.push_back(item);
    }
    nlohmann::ordered_json root = {{"name", "List"},
                                   {"rect", {{"sizeDelta", {720, 1280}}}},
                                   {"components", {{{"type", "VerticalLayoutGroup"}, {"spacing", 4}}}},
                                   {"children", {{{"name", "Content"}, {"rect", {}}, {"children", items}}}}};
    std::string error;
    auto t = engine::Template::FromJson(root, "bench", &error);
    return t;
}

void BM_InstanceTemplate300(benchmark::State& state) {
    auto eng = MakeEngine("lexora-bench-template");
    engine::GameObject* canvas = engine::CreateUINode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto t = MakeTemplate();
    t->Instantiate(canvas);  // warm the caches (fonts, the missing sprite's report)
    for (auto _ : state) {
        // No DoNotOptimize on the pointer: Google Benchmark 1.7's asm constraint ("+r,m") lets g++ -O1 hand
        // back another value than the one passed in (the sanitized build then destroyed a stray address),
        // and the destroy below uses the instance anyway.
        engine::GameObject* made = t->Instantiate(canvas);
        state.PauseTiming();
        engine::DestroyImmediate(made);
        eng->Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(t->NodeCount()) + " nodes");
}
BENCHMARK(BM_InstanceTemplate300)->Unit(benchmark::kMicrosecond);

}  // namespace
