// Templates: instancing with fields and references, errors, hook order, and copying live objects.
#include "../ui/UiTestSupport.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;
using lexora::testing::LogCapture;

namespace {

// A component with one field of each kind, recording what it saw in Awake.
class Probe : public Component {
public:
    // The starting values here are what a skipped field leaves behind: the test of bad parts reads
    // count as 0 after its template offered a string for it.
    int count = 0;
    float speed = 0;
    std::string label;
    Color tint;
    Vec2 offset;
    Handle<GameObject> target;
    Handle<Text> text;
    std::vector<Handle<GameObject>> items;
    std::vector<int> numbers;
    // Starts at -1 so that three outcomes can be told apart: -1 if the hook did not run, 0 if it
    // ran before count was set, 3 if it ran after.
    int awakeCount = -1;
    bool awakeSawTarget = false;
    int pings = 0;
    std::string lastArg;
    void Awake() override {
        // The hook copies what it sees because reading the fields after instancing could not show
        // whether they were set before or after Awake.
        awakeCount = count;
        awakeSawTarget = static_cast<bool>(target);
    }
    void Ping() { ++pings; }
    // Ping and Say stand for the two listener shapes in kTemplate: a method without an argument,
    // and one that receives the string given under "arg".
    void Say(std::string s) { lastArg = std::move(s); }
};

// Makes Probe known to the component registry before a test body runs. The strings in the
// registration are the keys that templates use, so renaming one here means renaming it in the JSON
// below as well.
class TemplateTest : public lexora::testing::UiTest {
protected:
    void SetUp() override {
        ComponentRegistry::Instance()
            .Register<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("offset", &Probe::offset)
            .Field("target", &Probe::target)
            .Field("text", &Probe::text)
            .Field("items", &Probe::items)
            .Field("numbers", &Probe::numbers)
            .Method("Ping", &Probe::Ping)
            .Method("Say", &Probe::Say);
    }
};

// References are paths counted from the root without its own name, so "Panel/Icon" leaves out
// "Page", and an empty path means the root itself. Panel is inactive on purpose: its children
// exist and can be referenced while their Awake is still held back, whereas Probe sits on the
// active root and awakes during instancing.
const char* kTemplate = R"({
  "root": {
    "name": "Page", "rect": {"sizeDelta": [300, 200]},
    "components": [
      {"type": "Probe", "count": 3, "speed": 1.5, "label": "hi", "tint": "#FF000080", "offset": [1, 2],
       "target": {"ref": "Panel/Icon"}, "text": {"ref": "Panel/Title"},
       "items": [{"ref": "Panel"}, {"ref": ""}], "numbers": [4, 5]}
    ],
    "children": [
      {"name": "Panel", "active": false, "position": [0, 0, 5], "rect": {"anchoredPosition": [10, 20]},
       "children": [
         {"name": "Icon", "rect": {}, "components": [{"type": "Image", "sprite": "UI/Icons/Coin", "color": [0, 0, 1, 1]}]},
         {"name": "Title", "rect": {}, "components": [{"type": "Text", "text": "Title", "fontSize": 30}]},
         {"name": "Close", "rect": {}, "components": [
           {"type": "Image"},
           {"type": "Button", "onClick": [{"target": "", "method": "Ping"}, {"target": "", "component": "Probe", "method": "Say", "arg": "bye"}]}
         ]}
       ]}
    ]
  }
})";

TEST_F(TemplateTest, InstancingSetsFieldsAndReferencesBeforeAwake) {
    // Opened before the instancing so that an error logged from here on is part of the count
    // further down.
    LogCapture log;
    GameObject* page = Instance(kTemplate);
    ASSERT_TRUE(page);
    auto* probe = page->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->label, "hi");
    // The hex digits are red, green, blue and alpha, and the last pair, 80, is 128. Comparing as
    // Color32 works in whole bytes and avoids matching a fraction such as 128/255 exactly.
    EXPECT_EQ(Color32::From(probe->tint), Color32(255, 0, 0, 128));
    EXPECT_EQ(probe->offset, Vec2(1, 2));
    EXPECT_EQ(probe->target.Get(), page->FindChild("Panel/Icon"));
    // The reference names a node, but the field is a Handle<Text>, so it must resolve to the
    // component of that type on the node.
    EXPECT_EQ(probe->text.Get(), page->FindChild("Panel/Title")->GetComponent<Text>());
    ASSERT_EQ(probe->items.size(), 2u);
    EXPECT_EQ(probe->items[0].Get(), page->FindChild("Panel"));
    EXPECT_EQ(probe->items[1].Get(), page);
    EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5}));
    // A value of 3 shows that count was set before Awake. The next check shows the same for a
    // reference to a descendant, so the whole tree has to be built before the hooks run.
    EXPECT_EQ(probe->awakeCount, 3);
    EXPECT_TRUE(probe->awakeSawTarget);
    // Placement and state of the inactive child.
    GameObject* panel = page->FindChild("Panel");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(10, 20));
    // The depth comes from the third number of "position", while the place in the plane comes from
    // the anchored position in "rect".
    EXPECT_EQ(panel->LocalPosition().z, 5);
    auto* text = panel->FindChild("Title")->GetComponent<Text>();
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_FALSE(text->HasAwoken());  // inactive until shown
    // Title itself is active and was held back by its parent alone, so showing the panel is enough
    // to run its Awake.
    panel->SetActive(true);
    EXPECT_TRUE(text->HasAwoken());
    // The missing sprite is remembered by name and reported once.
    auto* icon = panel->FindChild("Icon")->GetComponent<Image>();
    EXPECT_EQ(icon->spriteName(), "UI/Icons/Coin");
    EXPECT_FALSE(icon->sprite());
    // Counted after the panel was shown, so neither the instancing nor the first activation may
    // report the sprite a second time.
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
    // Listeners from the template call registered methods.
    panel->FindChild("Close")->GetComponent<Button>()->onClick.Invoke();
    // Both listeners have an empty target, which is the root that carries Probe. The first names
    // no component and still finds Ping; the second names Probe and passes "bye". One click runs
    // both.
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(probe->lastArg, "bye");
}

TEST_F(TemplateTest, ANodeWithoutAnAnchoredPositionSitsOnItsAnchorsUnderAnyPivot) {
    // Children that name no anchored position, under parents pivoted at a corner or an edge: each fills
    // or sits on its anchors exactly, as a child under a centred parent does.
    GameObject* page = Instance(R"({"root": {"name": "Page", "rect": {"sizeDelta": [400, 300]}, "children": [
      {"name": "Top", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [200, 90]},
       "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]},
      {"name": "Corner", "rect": {"pivot": [0, 0], "sizeDelta": [100, 60]},
       "children": [{"name": "Badge", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [20, 20]}}]}
    ]}})");
    ASSERT_TRUE(page);
    // GetRect is relative to the node's own origin, which moves with its pivot, so the corner goes
    // through TransformPoint to make rects of different nodes comparable. Width and height are
    // taken over unchanged, which holds because no node here is turned or scaled.
    auto worldRect = [&](const char* path) {
        GameObject* go = page->FindChild(path);
        Rect r = go->GetComponent<RectTransform>()->GetRect();
        Vec3 p = go->TransformPoint({r.x, r.y, 0});
        return Rect(p.x, p.y, r.width, r.height);
    };
    // Fill stretches over its parent with no size of its own, so it must come out as the same 200
    // x 90. Placed on Top's pivot instead of its anchors, it would sit 45 too high, half of the
    // height.
    EXPECT_EQ(worldRect("Top/Fill"), worldRect("Top"));
    EXPECT_EQ(page->FindChild("Top/Fill")->GetComponent<RectTransform>()->AnchoredPosition(), Vec2());
    const Rect corner = worldRect("Corner"), badge = worldRect("Corner/Badge");
    // Both anchors of Badge are at Corner's maximum corner, so its centre lands there, 100 and 60
    // from Corner's origin, and its 20 x 20 area reaches 10 past the corner.
    EXPECT_EQ(badge.Center(), Vec2(corner.xMax(), corner.yMax()));
}

TEST_F(TemplateTest, BadPartsAreSkippedWithOneErrorEach) {
    LogCapture log;
    // The top level is the root node itself here, without the "root" wrapper the templates above
    // use; both forms are accepted.
    GameObject* root = Instance(R"({
      "name": "R", "components": [
        {"type": "Nope"},
        {"type": "Probe", "count": "many", "bogus": 1, "target": {"ref": "Missing/Node"}, "text": {"ref": "Plain"}, "speed": 2}
      ],
      "children": [{"name": "Plain"}]})");
    ASSERT_TRUE(root);
    auto* probe = root->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 0);
    // The good field is still set, so a bad field costs itself and not the rest of the component.
    EXPECT_EQ(probe->speed, 2);
    EXPECT_FALSE(probe->target);
    EXPECT_FALSE(probe->text);
    auto errors = log.Of(LogType::Error);
    // Checked with ASSERT because the lines below index into the list. The order counts too: the
    // unknown type, the value of the wrong kind, the unknown field, then the two references.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("unknown component type 'Nope'"), std::string::npos);
    EXPECT_NE(errors[1].find("Probe.count cannot be \"many\""), std::string::npos);
    EXPECT_NE(errors[2].find("Probe has no field 'bogus'"), std::string::npos);
    EXPECT_NE(errors[3].find("references a missing node 'Missing/Node'"), std::string::npos) << errors[3];
    // Plain exists but carries no Text, which is a different failure from a path that leads
    // nowhere.
    EXPECT_NE(errors[4].find("which has no"), std::string::npos) << errors[4];
    // Not a template at all.
    std::string error;
    // Three kinds of failure: a list where an object is expected, children that are not a list,
    // and text that is not JSON. Parse answers with an empty result rather than an exception.
    EXPECT_FALSE(Template::Parse("[1, 2]", "x", &error));
    EXPECT_FALSE(Template::Parse("{\"children\": 3}", "x", &error));
    EXPECT_FALSE(Template::Parse("{nope", "x", &error));
}

TEST_F(TemplateTest, CopiesKeepInternalReferencesInsideAndExternalOnesOutside) {
    GameObject* outside = CreateUINode("Outside");
    GameObject* page = Instance(kTemplate);
    auto* probe = page->GetComponent<Probe>();
    // Changed after instancing, so a copy made from the template instead of the live object would
    // show 3 here and "Title" in the text below.
    probe->count = 9;
    // This third item points outside the copied tree, unlike the two that came from the template.
    probe->items.emplace_back(outside);
    page->FindChild("Panel/Title")->GetComponent<Text>()->SetText("Changed");
    GameObject* copy = Instantiate(page, outside);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), outside);
    auto* p2 = copy->GetComponent<Probe>();
    EXPECT_EQ(p2->count, 9);
    // A reference into the original tree must lead to the matching node of the copy, not back to
    // the original.
    EXPECT_EQ(p2->target.Get(), copy->FindChild("Panel/Icon"));
    ASSERT_EQ(p2->items.size(), 3u);
    EXPECT_EQ(p2->items[1].Get(), copy);
    // The object outside has no counterpart in the copy, so the handle keeps pointing at it.
    EXPECT_EQ(p2->items[2].Get(), outside);
    EXPECT_EQ(copy->FindChild("Panel/Title")->GetComponent<Text>()->text(), "Changed");
    EXPECT_EQ(copy->FindChild("Panel/Icon")->GetComponent<Image>()->spriteName(), "UI/Icons/Coin");
    copy->FindChild("Panel")->SetActive(true);
    copy->FindChild("Panel/Close")->GetComponent<Button>()->onClick.Invoke();
    // The listener's target was the original root and has to move to the copy's root; otherwise
    // the click would raise the original's counter instead.
    EXPECT_EQ(p2->pings, 1);
    EXPECT_EQ(probe->pings, 0);
    // The component form returns the matching component of the copy.
    Text* t = Instantiate(page->FindChild("Panel/Title")->GetComponent<Text>(), nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text(), "Changed");
}

TEST_F(TemplateTest, StoreTemplatesAndTemplateScenes) {
    // The file is written with its extension, while the scene is registered by a bundle path and
    // the count is asked for under the full asset name, both without the extension.
    WriteAsset("Bundles/Scenes/Mini.prefab.json", R"({"name": "MiniRoot", "children": [{"name": "A"}]})");
    RegisterTemplateScene(Eng(), "Mini", AssetStore::BundlePath("Scenes/Mini"));
    Eng().LoadSceneNow("Mini");
    GameObject* root = GameObject::Find("MiniRoot");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->FindChild("A"));
    EXPECT_EQ(AssetStore::Get().ReferenceCount("Assets/Bundles/Scenes/Mini", AssetType::Template), 1);
    Eng().LoadSceneNow("Mini");  // the old instance released its hold
    // Still 1 after the second load: had the first instance kept its hold, the count would be 2.
    EXPECT_EQ(AssetStore::Get().ReferenceCount("Assets/Bundles/Scenes/Mini", AssetType::Template), 1);
}

}  // namespace
