// Layout groups, the content size fitter and text sizes.
#include "UiTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Lays out small node trees and compares the resulting positions and sizes with sums worked out by
// hand. A test builds its tree, lets one frame pass so that the layout pass runs, or forces the
// rebuild, and then reads the children through TopLeft, which turns rectangles measured from
// pivots into offsets from the parent's top-left corner. Text is measured directly, without a
// layout group.
class LayoutTest : public lexora::testing::UiTest {
protected:
    // Top-left corner of a child in its parent's rectangle coordinates (x right, y down from the top).
    static Vec2 TopLeft(GameObject* child) {
        auto* rt = child->GetComponent<RectTransform>();
        auto* parent = rt->ParentRect();
        Rect pr = parent->GetRect();
        Rect r = rt->GetRect();
        Vec3 lp = child->LocalPosition();
        // Both rectangles are relative to their own pivots, so the child's local position is added
        // to its edges before the parent's edges are taken off. In a parent spanning x -150 to
        // 150, a child whose left edge lies at -140 gives 10. The y difference is reversed to make
        // it grow downwards.
        return {lp.x + r.xMin() - pr.xMin(), pr.yMax() - (lp.y + r.yMax())};
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    GameObject* root = Instance(R"({
      "name": "List", "rect": {"sizeDelta": [300, 500]},
      "components": [{"type": "VerticalLayoutGroup", "padding": [10, 10, 20, 0], "spacing": 5,
                      "childForceExpandHeight": false, "childControlHeight": false}],
      "children": [
        {"name": "A", "rect": {"sizeDelta": [50, 40]}},
        {"name": "B", "rect": {"sizeDelta": [50, 60]}},
        {"name": "C", "rect": {"sizeDelta": [50, 30]}}
      ]})");
    Frames(1);
    EXPECT_EQ(TopLeft(root->FindChild("A")), Vec2(10, 20));
    // 20 of top padding + 40 for A + 5 of spacing = 65; C then starts at 65 + 60 + 5 = 130.
    EXPECT_EQ(TopLeft(root->FindChild("B")), Vec2(10, 65));
    EXPECT_EQ(TopLeft(root->FindChild("C")), Vec2(10, 130));
    // Width is controlled and expanded to the padded width.
    EXPECT_EQ(root->FindChild("A")->GetComponent<RectTransform>()->GetRect().width, 280);
    // A hidden child leaves the layout on the next pass.
    root->FindChild("B")->SetActive(false);
    Frames(1);
    // C moves up into B's place, and B's spacing goes with it: 20 + 40 + 5 = 65.
    EXPECT_EQ(TopLeft(root->FindChild("C")), Vec2(10, 65));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsLayout) {
    GameObject* root = Instance(R"({
      "name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "childControlHeight": false, "childForceExpandHeight": false},
                     {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
      "children": [{"name": "A", "rect": {"sizeDelta": [10, 100]}}, {"name": "B", "rect": {"sizeDelta": [10, 100]}}]})");
    Frames(1);
    auto* rt = root->GetComponent<RectTransform>();
    // The height starts at 0 and comes from the children alone: 100 + 10 + 100 = 210. The node
    // added below brings its own spacing too, 210 + 10 + 50 = 270, and so starts at 220.
    EXPECT_EQ(rt->GetRect().height, 210);
    GameObject* c = CreateUINode("C", root);
    c->GetComponent<RectTransform>()->SetSizeDelta({10, 50});
    Frames(1);
    EXPECT_EQ(rt->GetRect().height, 270);
    EXPECT_EQ(TopLeft(c).y, 220);
}

TEST_F(LayoutTest, GridPlacesCellsByColumnsAndAlignment) {
    GameObject* root = Instance(R"({
      "name": "Grid", "rect": {"sizeDelta": [400, 400]},
      "components": [{"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 5],
                      "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"}],
      "children": [{"name": "0", "rect": {}}, {"name": "1", "rect": {}}, {"name": "2", "rect": {}},
                   {"name": "3", "rect": {}}, {"name": "4", "rect": {}}]})");
    Frames(1);
    // Three columns need 320 of the 400 units: centred, they start at 40.
    EXPECT_EQ(TopLeft(root->FindChild("0")), Vec2(40, 0));
    // Columns are 100 + 10 apart, so the third starts at 40 + 2 * 110 = 260. The fourth cell opens
    // the second row at y 50 + 5 = 55 and again at x 40: the shorter row is not centred by itself.
    EXPECT_EQ(TopLeft(root->FindChild("2")), Vec2(260, 0));
    EXPECT_EQ(TopLeft(root->FindChild("3")), Vec2(40, 55));
    EXPECT_EQ(root->FindChild("4")->GetComponent<RectTransform>()->GetRect().width, 100);
}

TEST_F(LayoutTest, ForcedRebuildAppliesAtOnce) {
    GameObject* root = Instance(R"({
      "name": "Row", "rect": {"sizeDelta": [300, 100]},
      "components": [{"type": "HorizontalLayoutGroup", "childForceExpandWidth": false, "childControlWidth": false}],
      "children": [{"name": "A", "rect": {"sizeDelta": [40, 10]}}, {"name": "B", "rect": {"sizeDelta": [40, 10]}}]})");
    LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetComponent<RectTransform>());
    // No frame has run, so only the forced rebuild can have put B behind A's 40 units.
    EXPECT_EQ(TopLeft(root->FindChild("B")).x, 40);
}

TEST_F(LayoutTest, TextPreferredSizesFollowWrapping) {
    GameObject* go = CreateUINode("T");
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetSizeDelta({1000, 100});
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText("one two three four");
    // Measured while the rectangle is 1000 wide, so that the text stays on one line; this height
    // is the unit for the checks below.
    float oneLine = t->preferredHeight();
    float width = t->preferredWidth();
    EXPECT_GT(width, 100);
    rt->SetSizeDelta({width * 0.6f, 100});
    // At 0.6 of its full width the text no longer fits on one line but does fit on two.
    EXPECT_NEAR(t->preferredHeight(), 2 * oneLine, 0.01);
    EXPECT_NEAR(t->preferredWidth(), width, 0.01);  // preferred width never wraps
    t->SetText("one\ntwo\nthree");
    // Line breaks count as well as wrapping; each of these words is short enough for the narrowed
    // rectangle, so there are exactly three lines.
    EXPECT_NEAR(t->preferredHeight(), 3 * oneLine, 0.01);
}

}  // namespace
