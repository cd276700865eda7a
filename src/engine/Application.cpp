/*
 * Answers questions about the running application from the current Engine, and keeps screen, input
 * and opened-address settings in one process-wide record. Paths, version, frame rate and screen
 * size are read from the Engine on each call, so they follow whichever one is current. The record
 * belongs to no Engine: its setters store values and its getters hand them back.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {
struct ScreenState {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool portrait = true, upsideDown = true, left = true, right = true;
    bool multiTouch = true;
    std::vector<std::string> openedUrls;
};
// Built on the first call, so it is ready even when another static initialiser uses it.
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

// Only composes a path and needs no Engine. An empty variable counts as unset: with
// XDG_DATA_HOME="" and HOME=/home/u the result is /home/u/.local/share/lexora.
std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "lexora").string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "lexora").string();
    }
    return (fs::temp_directory_path() / "lexora").string();
}

std::string Application::PersistentDataPath() { return Engine::Current().Options().dataDir; }
std::string Application::AssetsPath() { return Engine::Current().Options().assetsDir; }
std::string Application::Version() { return Engine::Current().Options().version; }
std::string Application::Platform() { return Engine::Current().Options().platform; }
std::string Application::ProductName() { return Engine::Current().Options().productName; }
std::string Application::AbsoluteURL() { return Engine::Current().Options().openUrl; }
void Application::SetTargetFrameRate(int fps) { Engine::Current().TimeData().targetFrameRate = fps; }
int Application::TargetFrameRate() { return Engine::Current().TimeData().targetFrameRate; }
void Application::Quit() { Engine::Current().RequestQuit(); }

void Application::OpenURL(const std::string& url) {
    // The address is kept exactly as given, in call order and with repeats; only the logged text
    // is escaped.
    State().openedUrls.push_back(url);
    Debug::Log("OpenURL: " + Debug::Escape(url));
}
// This is the live list, so a later OpenURL may invalidate iterators and element references taken
// from it.
const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }

int Screen::Width() { return Engine::Current().ScreenWidth(); }
int Screen::Height() { return Engine::Current().ScreenHeight(); }
// Leaves the four rotation flags as they are, even for AutoRotation.
void Screen::SetOrientation(ScreenOrientation o) { State().orientation = o; }
ScreenOrientation Screen::Orientation() { return State().orientation; }
void Screen::SetAutoRotation(bool portrait, bool upsideDown, bool left, bool right) {
    State().portrait = portrait;
    State().upsideDown = upsideDown;
    State().left = left;
    State().right = right;
}
bool Screen::AutoRotateToPortrait() { return State().portrait; }
bool Screen::AutoRotateToPortraitUpsideDown() { return State().upsideDown; }
bool Screen::AutoRotateToLandscapeLeft() { return State().left; }
bool Screen::AutoRotateToLandscapeRight() { return State().right; }

void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Input::MultiTouchEnabled() { return State().multiTouch; }

}  // namespace engine
