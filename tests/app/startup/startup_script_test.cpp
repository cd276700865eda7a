// Start-up seen through the automation driver: while it runs the launch screen shows its bar filling;
// after 400 frames the launch screen is gone and the UI root stands with its page roots; the install
// time is written once and kept by a second run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <map>

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

// Each test starts the built program headless in a child process, sends it a driver script on
// standard input and checks the JSON lines it prints. RunScript gathers one finished start-up into
// a ScriptRun, and the first test calls it twice on one data folder to compare the runs. The
// second test ends its script while start-up is still going on, then checks two dumps of the bar's
// fill against each other and against a screenshot.
struct ScriptRun {
    std::set<std::string> paths;
    nlohmann::json prefs;
};

// The checks are EXPECT because gtest's ASSERT macros need a function returning void, so after a
// failed run the caller still gets whatever was parsed. A line that is not JSON makes parse throw,
// which fails the test.
ScriptRun RunScript(const TempDir& dir) {
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                        "frames 400\ndump\nprefs\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Loading Exception"), std::string::npos) << r.err;
    ScriptRun run;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("path")) {
            run.paths.insert(j["path"].get<std::string>());
        } else {
            // An object without a path is taken as the preferences; if several came, the last
            // would stay.
            run.prefs = j;
        }
    }
    return run;
}

TEST(StartupScriptTest, LaunchScreenGivesWayToTheUiRootAndTheInstallTimeStays) {
    TempDir dir;
    ScriptRun first = RunScript(dir);
    for (const char* path : {"UIRoot", "UIRoot/PageRoot", "UIRoot/HiddenPageRoot", "UIRoot/MainUI", "UIRoot/InputLock"}) {
        EXPECT_TRUE(first.paths.count(path)) << path;
    }
    EXPECT_TRUE(first.paths.count("GApplication"));
    EXPECT_FALSE(first.paths.count("GApplication/LaunchScreen"));
    ASSERT_TRUE(first.prefs.contains("InstallApkTimeNew")) << first.prefs.dump();
    const std::string installed = first.prefs["InstallApkTimeNew"];
    // "yyyy-MM-dd HH:mm:ss": digits where the form has letters, its separators elsewhere.
    const std::string form = "yyyy-MM-dd HH:mm:ss";
    // Equal lengths are required before the loop, which indexes both strings with the same i.
    ASSERT_EQ(installed.size(), form.size()) << installed;
    for (size_t i = 0; i < form.size(); ++i) {
        // At i = 0 the form has 'y', so a digit is expected; at i = 4 it has '-', which must match
        // exactly.
        const bool digit = std::isalpha(static_cast<unsigned char>(form[i]));
        EXPECT_TRUE(digit ? std::isdigit(static_cast<unsigned char>(installed[i])) : installed[i] == form[i]) << installed;
    }

    // The same folder is passed again, so this run starts from what the first one stored.
    ScriptRun second = RunScript(dir);
    EXPECT_EQ(second.prefs["InstallApkTimeNew"], installed);
    EXPECT_TRUE(second.paths.count("UIRoot/PageRoot"));
}

TEST(StartupScriptTest, LaunchScreenShowsItsBarFillingWhileStartUpRuns) {
    TempDir dir;
    const std::string png = (dir.Path() / "launch.png").string();
    // No frames run between the first dump and the screenshot, so that dump's rectangles fit the
    // picture; the fill is dumped again 20 frames later.
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                        "frames 10\ndump GApplication/LaunchScreen\nscreenshot " + png +
                            "\nframes 20\ndump GApplication/LaunchScreen/UICanvas/Slider/FillArea/Fill\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, nlohmann::json> nodes;
    nlohmann::json laterFill;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        // The first sight of a path goes into nodes, a repeat into laterFill. Were the fill
        // missing from the first dump, its later copy would land in nodes and laterFill would stay
        // null, which the is_object check catches.
        if (nodes.count(j["path"])) {
            laterFill = j;
        } else {
            nodes[j["path"]] = j;
        }
    }
    const std::string canvas = "GApplication/LaunchScreen/UICanvas/";
    ASSERT_TRUE(nodes.count(canvas + "Slider/FillArea/Fill")) << r.out;
    // Inserting into a std::map leaves references valid, so fill survives the later nodes[...]
    // look-ups.
    const nlohmann::json& fill = nodes[canvas + "Slider/FillArea/Fill"];
    EXPECT_GT(fill["rect"][2].get<double>(), 0);
    ASSERT_TRUE(laterFill.is_object()) << r.out;
    EXPECT_GT(laterFill["rect"][2].get<double>(), fill["rect"][2].get<double>());
    // rfind with position 0 can match only at the start, so this tests for a leading "v".
    EXPECT_EQ(nodes[canvas + "Version"]["text"].get<std::string>().rfind("v", 0), 0u) << nodes[canvas + "Version"];
    for (const char* panel : {"UINotice", "ATTTips", "UIRetryDownloadApp"}) {
        // Checked first because operator[] would quietly add a null node for a missing path.
        ASSERT_TRUE(nodes.count(canvas + panel)) << panel;
        EXPECT_FALSE(nodes[canvas + panel]["active"].get<bool>()) << panel;
    }

    // The screenshot shows the background and, where the dump placed it, the bar's fill.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // RGBA32 puts the bytes in the order R, G, B, A on any platform, which is what pixel relies
    // on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The launch picture (half the screen's size) drawn over the whole screen.
    SDL_Surface* picture = IMG_Load((std::filesystem::path(LEXORA_BUILD_ASSETS) / "Bundles/Art/Backgrounds/Launch.png").c_str());
    ASSERT_TRUE(picture) << IMG_GetError();
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    // Screen pixel (20, 20) comes from picture pixel (10, 10), as the picture is drawn at twice
    // its size.
    const uint8_t* expected = static_cast<const uint8_t*>(pic->pixels) + 10 * pic->pitch + 10 * 4;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(pixel(20, 20)[static_cast<size_t>(k)], expected[k], 8) << k;
    SDL_FreeSurface(pic);
    // A rect is x, y, width, height, so this is the middle of the fill: x 100 and width 40 would
    // give 120.
    const int fx = static_cast<int>(fill["rect"][0].get<double>() + fill["rect"][2].get<double>() / 2);
    const int fy = static_cast<int>(fill["rect"][1].get<double>() + fill["rect"][3].get<double>() / 2);
    EXPECT_EQ(pixel(fx, fy), (std::array<int, 3>{0x52, 0xD2, 0x73})) << fx << "," << fy;
    SDL_FreeSurface(s);
}

}  // namespace
