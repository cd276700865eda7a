/*
 * Runs an engine either in a window or from a script. The window path adds a drawing system to the
 * engine's render phase and turns SDL events into event system input, then hands control to the
 * window's loop until that returns. The script path feeds a file or standard input to a script
 * driver and returns its result as the exit code.
 */
#include "engine/driver/Runner.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/UIRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Window.h"

namespace engine {

int RunWindow(Engine& engine, const std::string& title, int width, int height, long maxFrames) {
    Window window;
    if (!window.Open(title, width, height)) return 1;
    std::fprintf(stderr, "lexora: window opened\n");
    SDL_Renderer* sdl = window.Renderer();
    // The requested size stands in if the query below fails.
    int w = width, h = height;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    engine.SetScreenSize(w, h);
    UIRenderer renderer(sdl);
    bool reported = false;
    int drawId = engine.AddSystem(FramePhase::Render, [&] {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        // Follows resizes, touching the engine's size only when the output has really changed.
        if (ow != engine.ScreenWidth() || oh != engine.ScreenHeight()) engine.SetScreenSize(ow, oh);
        renderer.Draw();
        if (!reported) {
            reported = true;
            std::fprintf(stderr, "lexora: first frame drawn (%d graphics)\n", renderer.DrawnCount());
        }
    });
    // Mouse events in window coordinates become pointer input in screen pixels (origin bottom-left).
    window.SetEventHandler([&](const void* raw) {
        const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.Native(), &ww, &wh);
        // The renderer's output can have more pixels than the window has units. With an 800x600
        // window and 1600x1200 output both factors are 2, so a click at (100, 50) lands at (200,
        // 1100) after the flip. A zero window size falls back to 1.
        float kx = ww > 0 ? static_cast<float>(engine.ScreenWidth()) / ww : 1;
        float ky = wh > 0 ? static_cast<float>(engine.ScreenHeight()) / wh : 1;
        auto at = [&](int x, int y) { return Vec2(x * kx, engine.ScreenHeight() - y * ky); };
        EventSystem& events = EventSystem::Current();
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            events.InjectPointerDown(at(e.button.x, e.button.y));
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
            events.InjectPointerUp(at(e.button.x, e.button.y));
        } else if (e.type == SDL_MOUSEMOTION) {
            events.InjectPointerMove(at(e.motion.x, e.motion.y));
        } else if (e.type == SDL_TEXTINPUT) {
            events.InjectText(e.text.text);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) {
            events.InjectTextKey(TextKey::Backspace);
        } else if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
            events.InjectTextKey(TextKey::Return);
        } else if (e.type == SDL_MOUSEWHEEL) {
            int mx = 0, my = 0;
            // The position is asked for separately, as the wheel fields used here carry only the
            // scroll amounts.
            SDL_GetMouseState(&mx, &my);
            events.InjectScroll(at(mx, my), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        }
    });
    // Typed text reaches the field that takes it (the profile's name, a butterfly's name).
    SDL_StartTextInput();
    window.Run(engine, maxFrames);
    SDL_StopTextInput();
    // The system and the handler capture locals of this function by reference, so both must be
    // detached before it returns.
    engine.RemoveSystem(drawId);
    window.SetEventHandler(nullptr);
    return 0;
}

int RunScript(Engine& engine, const std::string& file) {
    ScriptDriver driver(engine, std::cout, std::cerr);
    if (file == "-") return driver.Run(std::cin);
    std::error_code ec;
    // Folders are tested for first because some platforms let a stream open one and fail only on
    // reading. The error code overload keeps a failed lookup from throwing, leaving a missing file
    // to the open check below.
    if (std::filesystem::is_directory(file, ec)) {
        std::fprintf(stderr, "lexora: usage: --script FILE (the script '%s' is a folder)\n", file.c_str());
        return 2;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "lexora: cannot read the script '%s'\n", file.c_str());
        return 2;
    }
    return driver.Run(in);
}

}  // namespace engine
