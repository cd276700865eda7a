// The page stack seen through the automation driver: a page opened by name shows under the page root,
// and its close button parks it under the hidden root.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "PagesFixture.h"
#include "engine/driver/ScriptDriver.h"

namespace lexora::testing {
namespace {

// The driver works on the fixture's own engine in this process, so a test can mix script lines
// with direct calls on manager.
class PageDriverTest : public UiPagesTest {
protected:
    // Runs driver lines; the dumped nodes by path.
    std::map<std::string, nlohmann::json> Drive(const std::string& script) {
        // Streams and driver are made anew for each call, so the result holds only what this
        // script dumped.
        std::ostringstream out, err;
        engine::ScriptDriver driver(Eng(), out, err);
        std::istringstream in(script);
        EXPECT_EQ(driver.Run(in), 0) << err.str();
        std::map<std::string, nlohmann::json> nodes;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // Every output line has to be a JSON object with a "path"; parse throws on other text
            // and fails the test.
            auto j = nlohmann::json::parse(line);
            // A path dumped twice in one script keeps its last state.
            nodes[j["path"]] = j;
        }
        return nodes;
    }
};

TEST_F(PageDriverTest, OpenedPageShowsUnderThePageRootAndItsCloseButtonParksIt) {
    Page("UIHomePage", true);
    // A cached pop-up over a full page. The cache flag is what lets the test find the page under
    // the hidden root after closing.
    Page("UITestPage", false, false, 0, "0&1", 0.5f, true);
    MakeUiRoot();
    manager->OpenUI("UIHomePage");
    // One frame lets the home page finish opening before the next page is asked for.
    Frames(1);
    ASSERT_TRUE(manager->OpenUI("UITestPage"));
    auto nodes = Drive("frames 2\ndump UIRoot\n");
    ASSERT_TRUE(nodes.count("UIRoot/PageRoot/UITestPage")) << "not under the page root";
    // Indexing the map with a missing path would insert a null node, so presence is checked with
    // count first.
    EXPECT_EQ(nodes["UIRoot/PageRoot/UITestPage"]["active"], true);
    // The stretched anchors make the page as large as the 720 by 1280 screen.
    EXPECT_EQ(nodes["UIRoot/PageRoot/UITestPage"]["rect"], nlohmann::json::parse("[0.0, 0.0, 720.0, 1280.0]"));
    EXPECT_TRUE(nodes.count("UIRoot/PageRoot/UITestPage/MainUI/Top/Back"));  // the page carries the bar
    EXPECT_EQ(nodes["UIRoot/InputLock"]["active"], false);

    // The dump comes two frames after the press, so it shows the tree once the page has closed.
    nodes = Drive("press UIRoot/PageRoot/UITestPage/Close\nframes 2\ndump UIRoot\n");
    EXPECT_FALSE(nodes.count("UIRoot/PageRoot/UITestPage"));
    ASSERT_TRUE(nodes.count("UIRoot/HiddenPageRoot/UITestPage")) << "not parked under the hidden root";
    EXPECT_TRUE(nodes.count("UIRoot/MainUI/Top/Back"));  // the bar is back under the manager
    EXPECT_EQ(manager->GetCurrentUIName(), "UIHomePage");
}

TEST_F(PageDriverTest, TheLockPanelKeepsTouchesOutWhileAPageAnimates) {
    Page("UIHomePage", true);
    // Row and WriteAsset are used directly because AnimatedPage makes no Close button, and this
    // test has to press one during the animation.
    Row("UIAnimated", false, false);
    WriteAsset("Bundles/UI/Test/UIAnimated.prefab.json", R"({
  "name": "UIAnimated",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "RecordingPage"}],
  "children": [
    {"name": "Panel", "rect": {}, "components": [{"type": "Animator", "controller": {
      "parameters": [{"name": "On", "type": "Bool"}],
      "clips": [{"name": "On", "length": 0.5}, {"name": "Off", "length": 0.2}],
      "layers": [{"name": "Base Layer", "defaultState": "Off", "states": [{"name": "Off"}, {"name": "On"}],
                  "transitions": [{"from": "Any", "to": "On", "conditions": [{"parameter": "On", "mode": "If"}]},
                                  {"from": "Any", "to": "Off", "conditions": [{"parameter": "On", "mode": "IfNot"}]}]}]}}]},
    {"name": "Close", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "", "component": "RecordingPage", "method": "Close"}]}]}
  ]
})");
    MakeUiRoot();
    manager->OpenUI("UIHomePage");
    Frames(1);
    manager->OpenUI("UIAnimated");
    // Six frames in, the 0.5 s On clip is still playing, so the dump sees the panel shown and the
    // press that follows does not reach the button.
    auto nodes = Drive("frames 6\ndump UIRoot/InputLock\npress UIRoot/PageRoot/UIAnimated/Close\nframes 2\n");
    EXPECT_EQ(nodes["UIRoot/InputLock"]["active"], true);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIAnimated");  // the press fell on the lock panel
    EXPECT_TRUE(manager->CurrentPage()->isOpen);
    // Thirty more frames take the page past its opening, so the same press now works. The last 20
    // frames cover the 0.2 s Off clip.
    nodes = Drive("frames 30\ndump UIRoot/InputLock\npress UIRoot/PageRoot/UIAnimated/Close\nframes 20\n");
    // The dump was taken before the press, so this shows the lock released after opening, not
    // after closing.
    EXPECT_EQ(nodes["UIRoot/InputLock"]["active"], false);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIHomePage");
}

}  // namespace
}  // namespace lexora::testing
