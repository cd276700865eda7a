/*
 * Opens an SDL2 window with a renderer and runs the engine's frame loop on it. videoStarted_
 * records whether this object holds SDL's video subsystem, so Close can clean up from any state,
 * including an Open that failed halfway.
 */
#include "engine/window/Window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

Window::~Window() { Close(); }

// The environment is checked first, so SDL is not started when neither variable names a display;
// an empty value counts as unset. SDL counts subsystem starts, so the probe's quit does not shut
// down video that is already in use.
bool Window::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool Window::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: SDL video cannot start: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Debug::LogError(std::string("Window: cannot create the window: ") + SDL_GetError());
        Close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software rendering where no accelerated driver works.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::LogError(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    return true;
}

// The renderer is destroyed before the window it belongs to. Resetting the members makes a
// repeated call harmless, such as the destructor's after an explicit Close.
void Window::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A close request does not end the loop: the queue is still drained and the handler gets
        // the remaining events.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (eventHandler_) eventHandler_(&event);
    }
    return open;
}

void Window::Run(Engine& engine, long maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long frames = 0;
    while (IsOpen() && !engine.QuitRequested()) {
        // Read again each frame, so a changed target applies from the next one; zero or less means
        // 60.
        int fps = engine.TimeData().targetFrameRate > 0 ? engine.TimeData().targetFrameRate : 60;
        auto frameStart = clock::now();
        if (!PumpEvents()) break;
        // Measured from frame start to frame start, so it includes the sleep; the first frame's
        // value is close to 0.
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (renderer_) {
            SDL_SetRenderDrawColor(renderer_, 24, 28, 40, 255);
            SDL_RenderClear(renderer_);
        }
        engine.Step(dt);  // the UI layer draws in the frame's render phase
        if (renderer_) SDL_RenderPresent(renderer_);
        if (maxFrames > 0 && ++frames >= maxFrames) break;
        // At 60 frames per second the budget is about 16.7 ms: a frame that took 5 ms sleeps about
        // 11.7 ms. One that overran does not sleep, and later frames do not make up the lost time.
        auto budget = std::chrono::duration<double>(1.0 / fps);
        auto spent = clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

}  // namespace engine
