// lexora: a window when a display is available, the headless runner otherwise.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/driver/Runner.h"
#include "engine/audio/AudioSource.h"
#include "engine/window/Window.h"
#include "analytics/RecordLogManager.h"
#include "engine/Application.h"
#include "main/CommandLine.h"
#include "main/GameRoot.h"

namespace {

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string FindAssets(const std::string& requested) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("LEXORA_ASSETS_DIR"); env && *env) return env;
    fs::path beside = fs::path(ExecutableDir()) / "assets";
    if (fs::exists(beside)) return beside.string();
#ifdef LEXORA_BUILD_ASSETS_DIR
    return LEXORA_BUILD_ASSETS_DIR;
#else
    return beside.string();
#endif
}

std::atomic<bool> gInterrupted{false};

void OnSignal(int) { gInterrupted = true; }

// Headless without a frame count: real time at the target frame rate until interrupted or quit.
void RunUntilInterrupted(engine::Engine& engine) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::fprintf(stderr, "lexora: running headless; press Ctrl+C to stop\n");
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!gInterrupted && !engine.QuitRequested()) {
        auto start = clock::now();
        engine.Step(std::chrono::duration<float>(start - last).count());
        last = start;
        int fps = engine.TimeData().targetFrameRate > 0 ? engine.TimeData().targetFrameRate : 60;
        auto budget = std::chrono::duration<double>(1.0 / fps);
        auto spent = clock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lexora::CommandLine cl = lexora::ParseCommandLine(args);
    if (cl.help) {
        std::fputs(lexora::UsageText().c_str(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "lexora: %s\n%s", cl.error.c_str(), lexora::UsageText().c_str());
        return 2;
    }

    // The terminal shows errors and exceptions only unless asked for every entry; the log files keep
    // what their setting asks for (warnings and errors by default).
    if (!lexora::VerboseTerminal(cl, std::getenv("LEXORA_VERBOSE"))) engine::Debug::SetConsoleLevel(engine::LogType::Error);

    // A script always runs headless, on virtual time.
    bool windowed = !cl.headless && cl.script.empty() && engine::Window::DisplayAvailable();
    engine::EngineOptions options;
    options.dataDir = cl.dataDir;
    options.assetsDir = FindAssets(cl.assetsDir);
    options.openUrl = cl.openUrl;
    // Virtual time for scripted and counted runs; the real clocks otherwise.
    options.virtualClock = !windowed && (cl.frames >= 0 || !cl.script.empty());
    // Virtual time starts from the device's clock; a script can set it with `clock`.
    engine::SystemClock deviceClock;
    options.virtualUtc = deviceClock.UtcNow();
    engine::Engine engine(options);
    if (engine.Virtual()) engine.Virtual()->SetLocalOffset(deviceClock.LocalOffset(options.virtualUtc));

    std::fprintf(stderr, "lexora: data in %s; log files in %s\n", engine::Application::PersistentDataPath().c_str(),
                 lexora::RecordLogManager::LogFileDirectory().c_str());
    std::string startScene = lexora::ComposeGame(engine);
    if (!cl.scene.empty()) {
        if (!engine.HasScene(cl.scene)) {
            engine::RegisterTemplateScene(engine, cl.scene, engine::AssetStore::BundlePath("Scenes/" + cl.scene));
        }
        startScene = cl.scene;
    }
    engine.LoadSceneNow(startScene);

    int status = 0;
    if (windowed) {
        engine::AudioDevice::Open();  // sound in the window; headless runs stay silent
        status = engine::RunWindow(engine, "Lexora", 405, 720, cl.frames > 0 ? cl.frames : 0);
    } else if (!cl.script.empty()) {
        status = engine::RunScript(engine, cl.script);
    } else if (cl.frames >= 0) {
        engine.RunFrames(static_cast<int>(cl.frames), 1.0f / 60.0f);
    } else {
        RunUntilInterrupted(engine);
    }
    engine.Shutdown();
    engine::AudioDevice::Close();
    // A headless caller must be able to tell that the game never finished loading.
    if (!windowed && status == 0 && lexora::StartupFailed()) {
        std::fprintf(stderr, "lexora: start-up failed\n");
        status = 3;
    }
    return status;
}
