// The block page's small views on their own: the line beam's colour, the encouragement banner's top
// colour and stars, the erase and collect views' numbers and marks, and the score view held at its target.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/block/CellData.h"
#include "minigames/block/ui/BlockWidgets.h"
#include "minigames/block/ui/UITopRoot.h"
#include "support/EngineFixture.h"

namespace lexora::block::testing::block_views_test {
namespace {

// Each test builds a small tree of UI nodes in memory, sets the view's handles by hand, calls its
// setter and reads back colours, texts, sprite names and active flags. Handles have to be set
// before the setter runs, since the views write through them. All views except the score view are
// checked straight after the call; the score view also needs frames to pass, because its shown
// number runs after the stored one.
class BlockViewsTest : public lexora::testing::EngineTest {
protected:
    template <class T>
    T* Add(const std::string& name, engine::GameObject* parent) {
        return engine::CreateUINode(name, parent)->AddComponent<T>();
    }
};

TEST_F(BlockViewsTest, ABeamTakesTheBlockColourOfItsIdEveryImageOfIt) {
    engine::GameObject* root = engine::CreateUINode("Beam", nullptr);
    auto* own = root->AddComponent<engine::Image>();
    auto* light = Add<engine::Image>("Light", root);
    // The light is switched off before the beam exists, so a search for images that skips inactive
    // nodes would leave it uncoloured and fail the test.
    light->gameObject()->SetActive(false);
    auto* beam = root->AddComponent<UIEraseEffect>();
    for (int id : {0, 4, 9}) {
        beam->SetColor(id);
        const engine::Color expected = CellData::GetCellColor(id);
        EXPECT_EQ(own->color(), expected) << id;
        EXPECT_EQ(light->color(), expected) << "hidden images too, " << id;
    }
    // The loop only compares the beam with GetCellColor, so a changed colour table would still
    // pass there. These numbers pin the colour of id 9 itself: roughly 227, 94, 31 in bytes, give
    // or take about one.
    const engine::Color fallback = CellData::GetCellColor(9);
    EXPECT_NEAR(fallback.r, 0.89f, 0.005f);
    EXPECT_NEAR(fallback.g, 0.37f, 0.005f);
    EXPECT_NEAR(fallback.b, 0.12f, 0.005f);
}

TEST_F(BlockViewsTest, TheEncouragementTopColourFollowsTheColourIdAndTheOuterStarsNeedACombo) {
    EXPECT_EQ(UIEncourageEffect::TopColor(0), (engine::Color{1, 0.6f, 0.6f, 1}));
    EXPECT_EQ(UIEncourageEffect::TopColor(5), (engine::Color{0.4f, 0.7f, 1, 1}));
    EXPECT_EQ(UIEncourageEffect::TopColor(7), engine::Color::White());
    engine::GameObject* root = engine::CreateUINode("Encourage", nullptr);
    auto* banner = root->AddComponent<UIEncourageEffect>();
    banner->encourageImage = engine::Handle<engine::Image>(Add<engine::Image>("Word", root));
    // Order matters here: the checks below take indices 0 and 1 as the stars that stay on and 2
    // and 3 as the outer ones.
    for (int i = 0; i < 4; ++i) banner->starImages.emplace_back(Add<engine::Image>("Star" + std::to_string(i), root));
    // The two combos sit on either side of the limit of 4, and one banner serves both. The outer
    // stars go off at 3, so the pass with 4 proves that they are switched on again.
    for (int combo : {3, 4}) {
        banner->SetEncourager("Art/Block/Encourage_Great", combo, 3);
        EXPECT_EQ(banner->mTopColor, (engine::Color{0.7f, 1, 0.7f, 1}));
        EXPECT_EQ(banner->starImages[0]->color(), banner->mTopColor);
        EXPECT_TRUE(banner->starImages[1]->gameObject()->ActiveSelf());
        EXPECT_EQ(banner->starImages[2]->gameObject()->ActiveSelf(), combo >= 4) << combo;
        EXPECT_EQ(banner->starImages[3]->gameObject()->ActiveSelf(), combo >= 4) << combo;
    }
    EXPECT_EQ(banner->encourageImage->spriteName(), "Art/Block/Encourage_Great");
}

TEST_F(BlockViewsTest, TheEraseViewShowsCurrentOverTargetAndThePiecesLeft) {
    engine::GameObject* root = engine::CreateUINode("EraseCells", nullptr);
    auto* view = root->AddComponent<UIEraseCells>();
    view->icon = engine::Handle<engine::Image>(Add<engine::Image>("Icon", root));
    view->count = engine::Handle<engine::Text>(Add<engine::Text>("Count", root));
    view->residue = engine::Handle<engine::Text>(Add<engine::Text>("Residue", root));
    view->SetContent(GemSprite(2), 0, 25, 25);
    EXPECT_EQ(view->count->text(), "0/25");
    EXPECT_EQ(view->residue->text(), "25");
    EXPECT_EQ(view->icon->spriteName(), "Art/Block/UI_Annexe_Gem_2");
    // The number left is passed in, not worked out: 12 of 30 would leave 18, yet the view must
    // show the 4 it was given. This overload takes no sprite.
    view->SetContent(12, 30, 4);
    EXPECT_EQ(view->count->text(), "12/30");
    EXPECT_EQ(view->residue->text(), "4");
}

TEST_F(BlockViewsTest, ACollectItemDoneOrOverCollectedShowsItsMarkOverAHalfTransparentIcon) {
    engine::GameObject* root = engine::CreateUINode("Item1", nullptr);
    auto* item = root->AddComponent<UICollectItem>();
    item->IconImage = engine::Handle<engine::Image>(Add<engine::Image>("Icon", root));
    item->CountText = engine::Handle<engine::Text>(Add<engine::Text>("Count", root));
    item->Complete = engine::Handle<engine::GameObject>(engine::CreateUINode("Complete", root));
    struct Case {
        int missing;
        bool done;
    };
    // The cases meet at zero: 1 is the last count still shown as a number, 0 is exactly done, and
    // -2 means two more than asked, which must look done and never show a negative number.
    for (const Case c : {Case{6, false}, Case{1, false}, Case{0, true}, Case{-2, true}}) {
        item->SetCollectItem(GemSprite(3), c.missing);
        EXPECT_EQ(item->Complete->ActiveSelf(), c.done) << c.missing;
        EXPECT_EQ(item->CountText->gameObject()->ActiveSelf(), !c.done) << c.missing;
        EXPECT_FLOAT_EQ(item->IconImage->color().a, c.done ? 0.5f : 1.0f) << c.missing;
        if (!c.done) { EXPECT_EQ(item->CountText->text(), std::to_string(c.missing)); }
    }
}

TEST_F(BlockViewsTest, TheCollectViewCopiesItsFirstItemAndShowsOnlyTheGemsAskedFor) {
    engine::GameObject* root = engine::CreateUINode("CollectProp", nullptr);
    auto* first = Add<UICollectItem>("Item1", root);
    first->IconImage = engine::Handle<engine::Image>(Add<engine::Image>("Icon", first->gameObject()));
    first->CountText = engine::Handle<engine::Text>(Add<engine::Text>("Count", first->gameObject()));
    auto* view = root->AddComponent<UICollectProp>();
    view->CollectItem = engine::Handle<UICollectItem>(first);
    // Awake makes the other items out of CollectItem, so the first item and its icon and count
    // must be in place before this call. Afterwards the list holds five, the first included.
    view->Awake();
    ASSERT_EQ(view->CollectItems.size(), 5u);
    ASSERT_NE(root->FindChild("Item5"), nullptr);
    // First the gems collected, then those asked for; each item shows the difference. Gem 1 gives
    // 6 - 2 = 4, gem 3 gives 3 - 0 = 3, gem 5 gives 1 - 1 = 0 and counts as done but stays
    // visible. Gems 2 and 4 have a target of 0 and are hidden.
    view->SetContent({2, 0, 0, 0, 1}, {6, 0, 3, 0, 1}, true);
    const bool shown[] = {true, false, true, false, true};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(view->CollectItems[i]->gameObject()->ActiveSelf(), shown[i]) << i;
    EXPECT_EQ(view->CollectItems[0]->CountText->text(), "4");
    // Indices start at 0 and sprite numbers at 1, so index 2 carries gem 3.
    EXPECT_EQ(view->CollectItems[2]->IconImage->spriteName(), "Art/Block/UI_Annexe_Gem_3");
    EXPECT_FALSE(view->CollectItems[4]->CountText->gameObject()->ActiveSelf()) << "gem 5 is done";
}

TEST_F(BlockViewsTest, TheScoreViewStopsAtItsTargetAndRunsToANewScoreInAFifthOfASecond) {
    engine::GameObject* root = engine::CreateUINode("ScoreBar", nullptr);
    auto* view = root->AddComponent<UIAchieveScore>();
    view->currSlider = engine::Handle<engine::Image>(Add<engine::Image>("Fill", root));
    view->currText = engine::Handle<engine::Text>(Add<engine::Text>("Score", root));
    view->targetText = engine::Handle<engine::Text>(Add<engine::Text>("Target", root));
    // With true the score is shown at once: 40 of 200 fills 0.2 of the bar before a single frame
    // has run.
    view->SetContent(40, 200, true);
    EXPECT_EQ(view->ShownScore(), 40);
    EXPECT_FLOAT_EQ(view->currSlider->fillAmount(), 0.2f);
    EXPECT_EQ(view->targetText->text(), "Target 200");
    view->SetContent(260, 200, false);
    // The stored score jumps to its end value immediately, cut from 260 to 200, while ShownScore
    // is still on its way from 40.
    EXPECT_EQ(view->mCurrentScore, 200) << "held at the target";
    Frames(6);
    EXPECT_GT(view->ShownScore(), 40);
    EXPECT_LT(view->ShownScore(), 200) << "still running at 0.1 s";
    // Six frames make 0.1 s, so these twelve bring the total to 0.3 s, well past the 0.2 s the run
    // takes.
    Frames(12);
    EXPECT_EQ(view->ShownScore(), 200);
    EXPECT_FLOAT_EQ(view->currSlider->fillAmount(), 1.0f) << "a full bar past the target";
}

}  // namespace
}  // namespace lexora::block::testing::block_views_test
