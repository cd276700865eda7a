// Pointer routing: taps, drags, blockers and canvas groups, driven by scripted input.
#include "UiTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// A 720 x 1280 canvas: a full-screen button underneath, a scroll view with a button in its content,
// and a full-screen blocker (inactive) on top. The inner button's centre is at (360, 500) in reference
// coordinates.
const char* kScene = R"({
  "name": "Root", "rect": {},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "Under", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Scroll", "rect": {"sizeDelta": [400, 400]},
     "components": [{"type": "Image"}, {"type": "CanvasGroup"}, {"type": "RectMask2D"},
                    {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "horizontal": false,
                     "movementType": "Unrestricted"}],
     "children": [
       {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]},
        "children": [
          {"name": "Button", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                      "anchoredPosition": [0, -20], "sizeDelta": [200, 80]},
           "components": [{"type": "Image"}, {"type": "Button"}],
           "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         "components": [{"type": "Text", "text": "Go"}]}]}
        ]}
     ]},
    {"name": "Blocker", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "color": "#00000000"}]}
  ]
})";

// Builds a fresh scene for each test, plays short pointer scripts against it and counts which of
// two buttons was clicked. SetUp writes the scene as an asset, loads and instantiates it, and
// hooks one counter to the inner button and one to the button underneath; Drive then runs a script
// and the tests compare the counters. Script coordinates run down from the top: the scroll view
// covers y 440 to 840 and its button y 460 to 540. Tests may change groups, parents and active
// flags freely, since the next test starts from a new instance.
class InputTest : public lexora::testing::UiTest {
protected:
    void SetUp() override {
        WriteAsset("Bundles/Test/Scene.prefab.json", kScene);
        // The load path differs from the written one: it starts with Assets/ and drops the
        // .prefab.json ending.
        auto handle = AssetStore::Get().Load("Assets/Bundles/Test/Scene", AssetType::Template);
        ASSERT_TRUE(handle->Succeeded());
        root = handle->As<Template>()->Instantiate();
        ASSERT_TRUE(root);
        Frames(1);
        inner = root->FindChild("Scroll/Content/Button")->GetComponent<Button>();
        under = root->FindChild("Under")->GetComponent<Button>();
        inner->onClick.AddListener([this] { ++innerClicks; });
        under->onClick.AddListener([this] { ++underClicks; });
    }
    GameObject* root = nullptr;
    Button* inner = nullptr;
    Button* under = nullptr;
    // The listeners added in SetUp write to these directly; gtest makes a new fixture object for
    // each test, so both start at zero.
    int innerClicks = 0, underClicks = 0;
};

TEST_F(InputTest, TapClicksTheButtonUnderTheScrollViewOnce) {
    ASSERT_TRUE(Drive("tap 360 500"));
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(EventSystem::Current().LastClicked(), inner->gameObject());
    // The label over the button takes the hit; the click goes up to the button.
    ASSERT_TRUE(Drive("tap 360 490"));
    EXPECT_EQ(innerClicks, 2);
    // Outside the scroll view the full-screen button underneath gets it.
    ASSERT_TRUE(Drive("tap 100 100"));
    // (100, 100) lies left of and above the scroll view, whose corner is at (160, 440).
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(innerClicks, 2);
}

TEST_F(InputTest, DraggingScrollsTheContentAndCancelsTheClick) {
    auto* content = root->FindChild("Scroll/Content")->GetComponent<RectTransform>();
    float before = content->AnchoredPosition().y;
    int changes = 0;
    root->FindChild("Scroll")->GetComponent<ScrollRect>()->onValueChanged.AddListener([&](Vec2) { ++changes; });
    ASSERT_TRUE(Drive("swipe 360 500 360 450 5"));
    // The pointer goes up from 500 to 450 and the content's anchored y grows by the same 50; with
    // Unrestricted movement no limit at the content's ends changes that distance.
    EXPECT_NEAR(content->AnchoredPosition().y - before, 50, 0.01);
    EXPECT_EQ(innerClicks, 0);
    EXPECT_EQ(underClicks, 0);
    EXPECT_GT(changes, 0);
    // A move below the drag threshold is still a click.
    ASSERT_TRUE(Drive("swipe 360 455 360 452 1"));
    // The content now sits 50 higher, so the button covers y 410 to 490 with its upper part cut
    // off by the mask at 440; both 455 and 452 fall in the part still visible.
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(InputTest, BlockerCatchesEveryTouch) {
    root->FindChild("Blocker")->SetActive(true);
    for (const char* tap : {"tap 360 500", "tap 100 100", "tap 700 1270"}) ASSERT_TRUE(Drive(tap));
    // The blocker's image is fully transparent and takes the hits all the same. Neither count can
    // be negative, so a zero sum means that both are zero.
    EXPECT_EQ(innerClicks + underClicks, 0);
    root->FindChild("Blocker")->SetActive(false);
    ASSERT_TRUE(Drive("tap 360 500"));
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(InputTest, CanvasGroupsAndInteractableFlags) {
    auto* group = root->FindChild("Scroll")->GetComponent<CanvasGroup>();
    struct Case {
        const char* name;
        bool interactable, blocks, buttonInteractable;
        int inner, under;
    };
    // Being non-interactable does not open a hole: the tap stops there and Under gets nothing.
    // Only blocksRaycasts = false takes the scroll view's image and the inner button out of the
    // hit test, which lets Under count 1.
    for (const Case& c : {Case{"non-interactable group swallows", false, true, true, 0, 0},
                          Case{"non-interactable button swallows", true, true, false, 0, 0},
                          Case{"group that does not block lets it through", true, false, true, 0, 1},
                          Case{"everything on", true, true, true, 1, 0}}) {
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocks;
        inner->SetInteractable(c.buttonInteractable);
        // One scene serves all the cases, so the counts are cleared to hold the result of a single
        // tap; the three flags are likewise set anew in each round.
        innerClicks = underClicks = 0;
        ASSERT_TRUE(Drive("tap 360 500"));
        EXPECT_EQ(innerClicks, c.inner) << c.name;
        EXPECT_EQ(underClicks, c.under) << c.name;
    }
}

TEST_F(InputTest, TheTintFollowsTheCanvasGroupsAbove) {
    auto* group = root->FindChild("Scroll")->GetComponent<CanvasGroup>();
    auto tint = [this] { return inner->targetGraphic->CanvasRendererColor(); };
    const Color normal = inner->colors.normalColor, disabled = inner->colors.disabledColor;
    // With equal colours the checks below would pass even if the tint never changed.
    ASSERT_NE(normal, disabled);
    EXPECT_EQ(tint(), normal);
    group->interactable = false;  // a plain field: no notification
    Frames(1);
    EXPECT_EQ(tint(), disabled);
    group->interactable = true;
    Frames(1);
    EXPECT_EQ(tint(), normal);
    // Moved out from under a group that does not allow interaction, the button shows enabled at once.
    group->interactable = false;
    Frames(1);
    inner->gameObject()->SetParent(root, false);
    // No frame runs between the move and this read, so the re-parenting itself has to refresh the
    // tint.
    EXPECT_EQ(tint(), normal);
}

TEST_F(InputTest, HiddenAndDestroyedNodesTakeNoHits) {
    inner->gameObject()->SetActive(false);
    ASSERT_TRUE(Drive("tap 360 500"));
    EXPECT_EQ(innerClicks, 0);
    EXPECT_EQ(underClicks, 0);  // the scroll view's own image still covers the point
    inner->gameObject()->SetActive(true);
    // The button was made active again first, so a miss below comes from its destruction and not
    // from the earlier hiding. The inner pointer is not used after this.
    Destroy(inner->gameObject());
    ASSERT_TRUE(Drive("tap 360 500"));
    EXPECT_EQ(innerClicks, 0);
}

TEST_F(InputTest, DriverPressFindsTheNodeAndFailsOnAMissingPath) {
    // Driver paths begin with the root's own name, while the FindChild paths in these tests begin
    // below it.
    ASSERT_TRUE(Drive("press Root/Scroll/Content/Button"));
    EXPECT_EQ(innerClicks, 1);
    EXPECT_FALSE(Drive("press Root/Scroll/Nope"));
    EXPECT_NE(driverErr_.find("no node at path 'Root/Scroll/Nope'"), std::string::npos) << driverErr_;
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; expecting a failure catches a
    // count that wraps silently into a valid one.
    for (const char* bad : {"tap 12", "jump 1 2", "frames 4294967297", "wait 1e30", "swipe 0 0 1 1 4294967297"}) {
        EXPECT_FALSE(Drive(bad)) << bad;
    }
}

TEST_F(InputTest, RaycastAllListsEverythingUnderThePointerTopmostFirst) {
    Vec2 p = ScriptDriver::ReferenceToScreen({360, 500});
    auto hits = UISystem::Get().RaycastAll(p);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->Name());
    // Root and Content are absent because they carry no graphic, Blocker because it is inactive. A
    // child comes before its parent, and Scroll, the later sibling, before Under.
    EXPECT_EQ(names, (std::vector<std::string>{"Label", "Button", "Scroll", "Under"}));
}

}  // namespace
