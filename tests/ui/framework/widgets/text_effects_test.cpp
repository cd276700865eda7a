// Links, letter spacing, gradients and sprite coordinates on the engine's text and image meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/widgets/HrefText.h"
#include "ui/framework/widgets/TextSpacing.h"
#include "ui/framework/widgets/UVModifier.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::WidgetTest;

namespace {

class TextEffectsTest : public WidgetTest {
protected:
    // The size decides the layout under test: the default 600 units hold a short string on one
    // line, 160 forces a link to wrap, and a height of 30 leaves later lines without room.
    HrefText* Href(const std::string& value, engine::Vec2 size = {600, 200}) {
        engine::GameObject* go = Node("Href", nullptr, size);
        auto* t = go->AddComponent<HrefText>();
        t->SetFontSize(24);
        t->SetText(value);
        return t;
    }
    static engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // Tests compare this count before and after a click, so addresses opened earlier in the same
    // process do not matter.
    static size_t Opened() { return engine::Application::OpenedUrls().size(); }
};

// The indices count the characters of the shown string, with its colour tags, and not those of the
// stored one. "Hello" is 5 and the opening colour tag 12, so the link starts at character 17,
// vertex 68. "World" ends before character 22, so its last vertex is 87, and the end index is
// inclusive.
TEST_F(TextEffectsTest, LinkIsShownBlueWithVertexIndicesOfTheShownString) {
    HrefText* t = Href("Hello<a href=https://lexora.example/ads>World</a>!");
    EXPECT_EQ(t->GetOutputText(), "Hello<color=blue>World</color>!");
    ASSERT_EQ(t->Links().size(), 1u);
    EXPECT_EQ(t->Links()[0].startIndex, 68);  // 4 x (5 + 12)
    EXPECT_EQ(t->Links()[0].endIndex, 87);    // 4 x (5 + 12 + 5) - 1
    EXPECT_EQ(t->Links()[0].content, "https://lexora.example/ads");
    EXPECT_EQ(t->text(), "Hello<a href=https://lexora.example/ads>World</a>!");  // the stored text keeps its tags
    const auto& mesh = t->GetMesh();
    // The tags take quads as well: 5 + 12 + 5 + 8 for the closing tag + 1 for the exclamation mark
    // makes 31 characters.
    EXPECT_EQ(mesh.vertices.size(), 4u * 31);  // one quad per character of the shown string
    ASSERT_EQ(t->Links()[0].clickAreas.size(), 1u);
    size_t before = Opened();
    EXPECT_TRUE(t->ClickAt(Centre(t->Links()[0].clickAreas[0])));
    ASSERT_EQ(Opened(), before + 1);
    EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://lexora.example/ads");
    // A click outside the link areas returns false and opens nothing.
    EXPECT_FALSE(t->ClickAt({-1000, -1000}));
    EXPECT_EQ(Opened(), before + 1);
}

TEST_F(TextEffectsTest, WrappedLinkGetsAnAreaPerLineAndEitherOpensIt) {
    HrefText* t = Href("Read <a href=https://lexora.example/p>the privacy policy of this game</a> now", {160, 400});
    // Called for its effect alone: the click areas are read after the mesh is built, because they
    // come from the laid-out text.
    t->GetMesh();
    ASSERT_EQ(t->Links().size(), 1u);
    const auto& areas = t->Links()[0].clickAreas;
    // The exact number of lines depends on the font's widths, so the test asks for two or more and
    // clicks the first and the last.
    ASSERT_GE(areas.size(), 2u);
    size_t before = Opened();
    EXPECT_TRUE(t->ClickAt(Centre(areas.front())));
    EXPECT_TRUE(t->ClickAt(Centre(areas.back())));
    EXPECT_EQ(Opened(), before + 2);
}

TEST_F(TextEffectsTest, LinkBeyondTheMeshAndMalformedAnchorsGetNoArea) {
    // The link sits on the third line of a box 30 high with a 24 font. It is still parsed and
    // listed, but without an area there is nothing to click.
    HrefText* cut = Href("line one\nline two\nline three <a href=https://lexora.example>tap</a>", {400, 30});
    cut->GetMesh();
    ASSERT_EQ(cut->Links().size(), 1u);
    EXPECT_TRUE(cut->Links()[0].clickAreas.empty());
    // A space inside the address keeps the anchor from being recognised, so the text is shown
    // exactly as written and no link is listed.
    HrefText* blank = Href("<a href=https://lexora.example/a b>x</a>");
    EXPECT_EQ(blank->GetOutputText(), blank->text());
    EXPECT_TRUE(blank->Links().empty());
}

TEST_F(TextEffectsTest, OnlyWebAddressesOpen) {
    // Three foreign schemes, an address with no host, a host with an empty label between its dots,
    // and a scheme that is neither http nor https.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end", "https://",
                            "http://a..b/", "lexoraen://open"}) {
        EXPECT_FALSE(HrefText::IsSafeAddress(bad)) << bad;
    }
    EXPECT_TRUE(HrefText::IsSafeAddress("https://policies.example.com/technologies/ads?hl=en"));
    EXPECT_TRUE(HrefText::IsSafeAddress("http://lexora.example:8080/x"));
    // With a host list set, a subdomain of a listed host passes, while a host that merely begins
    // with the listed name does not: the match is made at the end of the host.
    HrefText::SetAllowedHosts({"example.com"});
    EXPECT_TRUE(HrefText::IsSafeAddress("https://policies.example.com/x"));
    EXPECT_FALSE(HrefText::IsSafeAddress("https://example.com.evil.test/x"));
    // The list belongs to the class and not to one text, so it would outlast this test if it were
    // not emptied here.
    HrefText::SetAllowedHosts({});

    HrefText* t = Href("<a href=file:///etc/passwd>open</a>");
    t->GetMesh();
    ASSERT_EQ(t->Links().size(), 1u);
    LogCapture log;
    size_t before = Opened();
    // True means that the click hit a link, not that its address opened: the refusal shows only in
    // the unchanged count and the log.
    EXPECT_TRUE(t->ClickAt(Centre(t->Links()[0].clickAreas[0])));
    EXPECT_EQ(Opened(), before);
    EXPECT_TRUE(log.Contains("refused to open the address file:///etc/passwd"));
}

// A character moves by its index within its line times the spacing. With a spacing of 2 the fifth
// character has index 4 and moves 8, and the index starts again at 0 after a line break.
TEST_F(TextEffectsTest, SpacingMovesTheNthCharacterOfEachLine) {
    engine::GameObject* plainNode = Node("Plain", nullptr, {600, 200});
    auto* plain = plainNode->AddComponent<engine::Text>();
    engine::GameObject* spacedNode = Node("Spaced", nullptr, {600, 200});
    auto* spaced = spacedNode->AddComponent<engine::Text>();
    auto* spacing = spacedNode->AddComponent<TextSpacing>();
    spacing->_textSpacing = 2;
    for (auto* t : {plain, spaced}) {
        t->SetFontSize(24);
        // Overflow keeps the lines from wrapping, so the only line break is the one in the string.
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->SetText("abcdef\nxyz12");
    }
    const auto& a = plain->GetMesh().vertices;
    const auto& b = spaced->GetMesh().vertices;
    ASSERT_EQ(a.size(), b.size());
    // Compares the first vertex of a character's quad in both meshes. The line break counts as a
    // character too: "abcdef" is 0 to 5, the break is 6, so "x" is 7 and "2" is 11.
    auto shift = [&](int character) { return b[static_cast<size_t>(4 * character)].position.x - a[static_cast<size_t>(4 * character)].position.x; };
    EXPECT_FLOAT_EQ(shift(0), 0);
    EXPECT_FLOAT_EQ(shift(4), 8);   // fifth character of line one
    EXPECT_FLOAT_EQ(shift(7), 0);   // first character of line two
    EXPECT_FLOAT_EQ(shift(11), 8);  // fifth character of line two
    // All four corners of "c", index 2, move by the same 4, so the glyph is shifted and not
    // stretched.
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(b[static_cast<size_t>(4 * 2 + corner)].position.x - a[static_cast<size_t>(4 * 2 + corner)].position.x, 4);
    }
    // A node with an image but no text: the missing component is reported when the mesh is built.
    engine::GameObject* bare = Node("Bare");
    bare->AddComponent<engine::Image>();
    bare->AddComponent<TextSpacing>();
    LogCapture log;
    bare->GetComponent<engine::Image>()->GetMesh();
    EXPECT_TRUE(log.Contains("Missing Text component"));
}

TEST_F(TextEffectsTest, GradientBlendsBottomToTopWithOffsetAndFlatMeshTakesTheBottomColour) {
    engine::GameObject* go = Node("Bar", nullptr, {100, 100});
    auto* image = go->AddComponent<engine::Image>();
    auto* gradient = go->AddComponent<Gradient>();
    gradient->topColor = {200, 100, 0, 255};
    gradient->bottomColor = {0, 0, 100, 255};
    gradient->RefreshTopBottomColor({1, 2, 3, 4}, {5, 6, 7, 8});  // before the first mesh: nothing
    EXPECT_EQ(gradient->topColor, (engine::Color32{200, 100, 0, 255}));
    // An offset of 0.5 starts the blend halfway, so the bottom edge gets the midpoint of both
    // colours: (200+0)/2 = 100, (100+0)/2 = 50, (0+100)/2 = 50. The top edge keeps the full top
    // colour.
    gradient->SetGradientOffsetValue(0.5f);
    gradient->UpdateMesh();
    const auto& mesh = image->GetMesh();
    ASSERT_FALSE(mesh.vertices.empty());
    for (const auto& v : mesh.vertices) {
        if (v.position.y > 0) {
            EXPECT_EQ(v.color, (engine::Color32{200, 100, 0, 255}));
        } else {
            EXPECT_EQ(v.color, (engine::Color32{100, 50, 50, 255}));  // halfway already at the bottom
        }
    }
    // The same call that was ignored before the first mesh now takes effect, since a mesh has been
    // built in between.
    gradient->RefreshTopBottomColor({10, 20, 30, 255}, {0, 0, 0, 255});
    EXPECT_EQ(gradient->topColor, (engine::Color32{10, 20, 30, 255}));
    for (const auto& v : image->GetMesh().vertices) {
        if (v.position.y > 0) {
            EXPECT_EQ(v.color, (engine::Color32{10, 20, 30, 255}));
        }
    }
    // Six default vertices share one height, so there is no span to blend over. The expected
    // colour is the bottom one set by the refresh above.
    std::vector<engine::UIVertex> flat(6);
    gradient->ApplyGradient(flat, 0, 6);
    EXPECT_EQ(flat[3].color, (engine::Color32{0, 0, 0, 255}));
}

TEST_F(TextEffectsTest, UVModifierOfAFullAtlasSprite) {
    engine::GameObject* go = Node("Icon");
    auto* image = go->AddComponent<engine::Image>();
    // The sprite covers its whole 4 x 4 texture, so its normalised rectangle is (0, 0, 1, 1) and
    // its scale 1 on both axes.
    image->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4)));
    auto* uv = go->AddComponent<UVModifier>();
    uv->Modify();
    ASSERT_TRUE(image->material());
    EXPECT_EQ(image->material()->GetVector("_UVRect"), (engine::Vec4{0, 0, 1, 1}));
    EXPECT_EQ(image->material()->GetVector("_UVScale"), (engine::Vec4{1, 1, 0, 0}));
}

}  // namespace
