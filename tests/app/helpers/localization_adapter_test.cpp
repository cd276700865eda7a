// Adapters that fill texts from text ids, and the "how to play" picture.
#include <gtest/gtest.h>

#include "app/helpers/LocalizationAdapter.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/RectTransform.h"
#include "support/AssetFixture.h"

using namespace lexora;
using lexora::testing::AssetTest;

namespace {

// Checks the components that fill a label from a text id and the one that adds a "how to play"
// picture. The constructor supplies the text table and two picture templates before
// ResourcesManager is initialised. The adapters do their work when their object is enabled, so
// objects are built inactive, configured and then activated.
class LocalizationAdapterTest : public AssetTest {
protected:
    LocalizationAdapterTest() {
        // Text 102 stores a backslash followed by the letter n, not a real line break; the adapter
        // is expected to convert it.
        db->texts = {{100, "Level {0} of {1}"}, {101, "Plain"}, {102, "Line\\nbreak"}};
        WriteTemplate("UI/Guide/HowToUseShuffle", "Picture");
        WriteTemplate("UI/Guide/HowToUseHint", "Picture");
        ResourcesManager::Instance()->Init(10);
    }
    // A is the adapter type and T the text component it drives. The object stays inactive while
    // both are added, because enabling it earlier would run the adapter before textID is set.
    template <class A, class T>
    A* Make(int textID, const std::string& initial) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        T* text = go->AddComponent<T>();
        text->SetText(initial);
        A* adapter = go->AddComponent<A>();
        adapter->textID = textID;
        go->SetActive(true);
        return adapter;
    }
};

TEST_F(LocalizationAdapterTest, FillsTheTextWhenEnabled) {
    auto* plain = Make<LocalizationAdapter, engine::Text>(101, "before");
    EXPECT_EQ(plain->Text->text(), "Plain");
    // Id 0 means that no text is assigned, so the authored label is kept.
    auto* untouched = Make<LocalizationAdapter, engine::Text>(0, "authored");
    EXPECT_EQ(untouched->Text->text(), "authored");
    auto* rich = Make<LocalizationAdapterRichText, RichTextAdapter>(102, "");
    EXPECT_EQ(rich->Text->text(), "Line\nbreak");

    plain->SetText(100, std::vector<engine::FormatArg>{3, 10});
    EXPECT_EQ(plain->Text->text(), "Level 3 of 10");
    // Only the values change; the id 100 from the previous call stays in force.
    plain->SetTextParams(std::vector<engine::FormatArg>{4, 10});
    EXPECT_EQ(plain->Text->text(), "Level 4 of 10");
    plain->SetTextParams(std::vector<engine::FormatArg>{});
    EXPECT_EQ(plain->Text->text(), "Level {0} of {1}");  // no values: the bare text

    // Emptied, then shown again by the next enabling.
    plain->SetTextEmpty();
    EXPECT_EQ(plain->Text->text(), "");
    plain->gameObject()->SetActive(false);
    plain->gameObject()->SetActive(true);
    // Emptying clears the label but not the id, so enabling brings text 100 back, bare because the
    // last values were an empty list.
    EXPECT_EQ(plain->Text->text(), "Level {0} of {1}");

    // The text is looked up once per adapter.
    auto* cached = Make<LocalizationAdapterText, TextAdapter>(101, "");
    db->texts[101] = "Changed";
    cached->gameObject()->SetActive(false);
    cached->gameObject()->SetActive(true);
    // The table now says "Changed", yet enabling again shows the text from the first lookup.
    EXPECT_EQ(cached->Text->text(), "Plain");
    // An unknown id shows an empty text.
    auto* unknown = Make<LocalizationAdapter, engine::Text>(999, "x");
    EXPECT_EQ(unknown->Text->text(), "");
}

TEST_F(LocalizationAdapterTest, HowToPlayPictures) {
    // Each picture has its own vertical offset: -40 for the shuffle page and 0 for the hint page.
    for (auto [name, y] : {std::pair{"HowToUseShuffle", -40.0f}, std::pair{"HowToUseHint", 0.0f}}) {
        engine::GameObject* page = engine::GameObject::Create("Guide");
        page->SetActive(false);
        // prefabName must be set before the page is activated, since activation creates the
        // picture.
        page->AddComponent<LocalizationHowToPlayAdapter>()->prefabName = name;
        page->SetActive(true);
        ASSERT_EQ(page->ChildCount(), 1u) << name;
        engine::GameObject* picture = page->GetChild(0);
        // The child bears the prefab's name, not the "Picture" passed to WriteTemplate.
        EXPECT_EQ(picture->Name(), name);
        EXPECT_EQ(picture->LocalPosition(), engine::Vec3(0, y, 0));
    }
}

}  // namespace
