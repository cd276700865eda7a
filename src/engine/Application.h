// Facts about the running application and its folders.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
public:
    // Writable data folder of the player (created on first use).
    static std::string PersistentDataPath();
    // Folder of the packaged assets.
    static std::string AssetsPath();
    static std::string Version();
    static std::string Platform();
    static std::string ProductName();
    // The address the application was opened with; empty when opened normally.
    static std::string AbsoluteURL();
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void Quit();
    // Opens an address with the desktop's opener (window) or records it (headless).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
};

// Display and input settings applied by the application object.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetOrientation(ScreenOrientation orientation);
    static ScreenOrientation Orientation();
    static void SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);
    static bool AutoRotateToPortrait();
    static bool AutoRotateToPortraitUpsideDown();
    static bool AutoRotateToLandscapeLeft();
    static bool AutoRotateToLandscapeRight();
};

class Input {
public:
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();
};

// Default data folder: $XDG_DATA_HOME/lexora, else ~/.local/share/lexora.
std::string DefaultDataDir();

}  // namespace engine
