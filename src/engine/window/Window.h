// The desktop window: SDL2 video, a fixed frame rate and the close button.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when a display server is reachable and SDL's video can start.
    static bool DisplayAvailable();

    // Opens a window of the given size in pixels. Returns false (and logs) when it cannot.
    bool Open(const std::string& title, int width, int height);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Handles pending window events; returns false once the window was asked to close.
    bool PumpEvents();
    // Runs the engine at its target frame rate until the window closes, the application quits, or
    // maxFrames frames ran (0: no limit).
    void Run(Engine& engine, long maxFrames = 0);

    // Extra handler of raw SDL events (input, resizing), installed by the UI layer.
    void SetEventHandler(std::function<void(const void* sdlEvent)> handler) { eventHandler_ = std::move(handler); }

    SDL_Window* Native() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    std::function<void(const void*)> eventHandler_;
};

}  // namespace engine
