// The answer items of the play page's list: holes sized to the layout, hint letters, bee coins and the
// letter coin where both meet, and the tap that opens a found answer's definition.
#include <gtest/gtest.h>

#include "PlayPageFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/ui/AnswerItem.h"

namespace lexora::testing {
namespace {

using AnswerListTest = PlayPageTest;

// An object without a RectTransform gives a default vector, so a size check fails on its numbers
// instead of following a null pointer.
engine::Vec2 SizeOf(engine::GameObject* go) {
    auto* rect = engine::RectTransform::Of(go);
    return rect ? engine::Vec2(rect->Width(), rect->Height()) : engine::Vec2();
}

TEST_F(AnswerListTest, ItemsAreLaidOutInTheirLinesWithHolesOfTheLayoutsSize) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT", "EMU"});
    SettleStart();
    UiAnswerNew* list = Page()->AnswerList();
    const AnswerListLayout& layout = list->Layout();
    ASSERT_EQ(layout.lineMap.size(), 2u);
    // The size is cut to a whole number before it is multiplied, so an item is three cut holes
    // wide: a hole size of 57.6 would give 171, not 172.
    const int hole = static_cast<int>(layout.HoleSize());
    for (const char* answer : {"DOG", "CAT", "EMU"}) {
        TextBgAdapter* item = Item(answer);
        ASSERT_TRUE(item) << answer;
        EXPECT_EQ(item->HoleCount(), 3);
        EXPECT_NEAR(SizeOf(item->gameObject()).x, 3.0f * static_cast<float>(hole), 1e-3) << answer;
        EXPECT_NEAR(SizeOf(item->GetHoleTrans(0)).x, static_cast<float>(hole), 1e-3) << answer;
        // Three letters have holes 0 to 2; asking for the one past the end must yield nothing.
        EXPECT_FALSE(item->GetHoleTrans(3));
        EXPECT_FALSE(item->LetterShown(0));
    }
    // The items sit in the line groups of their lines, in order.
    engine::GameObject* lists = list->gameObject();
    ASSERT_EQ(lists->ChildCount(), 2u);
    size_t line = 0;
    // The map runs in ascending line index, so counting the groups up alongside it pairs each
    // group with its line.
    for (const auto& [index, answers] : layout.lineMap) {
        engine::GameObject* group = lists->GetChild(line++);
        ASSERT_EQ(group->ChildCount(), answers.size());
        for (size_t k = 0; k < answers.size(); ++k) EXPECT_EQ(group->GetChild(k), Item(answers[k])->gameObject());
    }
}

TEST_F(AnswerListTest, TheWhiteFrameIsScaledUpWithFullHolesAndLaidOutFullWidthWithSmallerOnes) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    TextBgAdapter* item = Item("DOG");
    engine::GameObject* frame = item->gameObject()->FindChild("AnswerRoot/Line_A/Line");
    ASSERT_TRUE(frame);
    struct Case {
        int hole;
        float space;
        engine::Vec2 size;
        float scale;
    };
    // The expected width is half the space plus three holes. With holes of 64 that is 16 + 192 =
    // 208, divided by 1.2 because the scale stretches it back. With holes of 48 it is 12 + 144 =
    // 156, unscaled. Both cases run on the same item, so the second also shows that the scale of
    // 1.2 is taken back.
    for (const Case& c : {Case{64, 32, engine::Vec2((16 + 192) / 1.2f, 64), 1.2f}, Case{48, 24, engine::Vec2(12 + 144, 58), 1}}) {
        const float width = item->ShowHoleState("DOG", c.hole, c.space);
        EXPECT_FLOAT_EQ(width, 3.0f * static_cast<float>(c.hole));
        EXPECT_NEAR(engine::RectTransform::Of(frame)->SizeDelta().x, c.size.x, 1e-3) << c.hole;
        EXPECT_NEAR(engine::RectTransform::Of(frame)->SizeDelta().y, c.size.y, 1e-3) << c.hole;
        EXPECT_FLOAT_EQ(frame->LocalScale().x, c.scale) << c.hole;
        // The whole word is laid out 64 high and scaled with the holes.
        EXPECT_FLOAT_EQ(item->gameObject()->FindChild("AnswerRoot/Answerfull")->LocalScale().x, static_cast<float>(c.hole) / 64.0f);
    }
}

TEST_F(AnswerListTest, AHintedLetterThatABeeCoinCoversBecomesALetterCoinWhicheverCameFirst) {
    StartBoard({"ZEBRA", "HORSE"}, {"ZEBRA", "HORSE"});
    SettleStart();
    // An inactive coin reads as an empty string, so an expected "" means that the hole has no
    // letter coin on show.
    auto coinOf = [](TextBgAdapter* item, int i) {
        engine::GameObject* coin = item->GetHoleTrans(i)->FindChild("Coin");
        return coin->ActiveSelf() ? UGUIUtility::FindComponent<engine::Text>(coin, "Text")->text() : std::string();
    };
    // Hint first, then the bee.
    TextBgAdapter* zebra = Item("ZEBRA");
    zebra->ShowHint2Letter(0);
    zebra->ShowHint2Letter(1);
    Frames(15);
    EXPECT_TRUE(zebra->LetterShown(1));
    zebra->ShowBeeIcon(1);
    // The hint already covers hole 1, so the coin takes over its letter and the hole's own letter
    // is hidden. Hole 2 below has no hint yet and gets the plain bee coin.
    EXPECT_EQ(coinOf(zebra, 1), "E");
    EXPECT_FALSE(zebra->LetterShown(1));
    zebra->ShowBeeIcon(2);
    EXPECT_EQ(coinOf(zebra, 2), "");
    EXPECT_TRUE(zebra->GetHoleTrans(2)->FindChild("HD_Bee_Bee_Coin")->ActiveSelf());
    // Out of range: ignored or clamped.
    zebra->ShowBeeIcon(-1);
    zebra->ShowBeeIcon(5);
    zebra->ShowHint2Letter(-1);
    // ZEBRA has holes 0 to 4, so 9 is held to 4. A hint covers the holes up to its index, which
    // now include hole 2: its plain bee coin turns into the letter coin B.
    zebra->PlaceHint2Letter(9);
    EXPECT_EQ(zebra->_showLetterIndex, 4);
    EXPECT_EQ(coinOf(zebra, 2), "B");

    // The bee first (a restored bee answer), then the hint.
    TextBgAdapter* horse = Item("HORSE");
    horse->PlaceBeeAnswer();
    EXPECT_TRUE(horse->LetterShown(0));
    // The hint reaches holes 1 and 2 and turns their coins into letter coins; hole 3 lies beyond
    // it and keeps a coin without a letter.
    horse->PlaceHint2Letter(2);
    EXPECT_EQ(coinOf(horse, 1), "O");
    EXPECT_EQ(coinOf(horse, 2), "R");
    EXPECT_EQ(coinOf(horse, 3), "");
}

TEST_F(AnswerListTest, OnlyAFoundAnswerCanBeTappedAndItOpensItsDefinition) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    engine::GameObject* text = Item("DOG")->gameObject()->FindChild("AnswerRoot/Answerfull/Text");
    ASSERT_TRUE(text);
    auto* button = text->GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->interactable());
    // Row 0 is the bottom row, the last string of the board, so this swipe spells DOG.
    Swipe(0, 0, 2, 0);
    Frames(30);
    EXPECT_TRUE(button->interactable());
    // Without the dictionary page in these tests' pages, the tap is seen through the opening request.
    std::vector<std::string> opened;
    auto listener = PageManager::PageEventHandler::Make([&](const std::string& name, PageBase*) { opened.push_back(name); });
    PageManager::RegisterUiBeginOpeneEvent(listener);
    text->GetComponent<AnswerItem>()->Click();
    // The handler refers to the local list of names, so it has to be taken off before the test
    // ends.
    PageManager::UnRegisterUiBeginOpenEvent(listener);
    EXPECT_EQ(opened, std::vector<std::string>{"Dictionary"});
    auto* page = PageManager::Instance()->CurrentPage();
    ASSERT_TRUE(page);
    const auto* words = page->pageParam.As<std::vector<std::string>>();
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, std::vector<std::string>{"DOG"});
}

TEST_F(AnswerListTest, AResetEmptiesTheListAndGivesTheItemsBack) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    // The pointer is kept across the restart only to compare addresses; it is not followed.
    engine::GameObject* dog = Item("DOG")->gameObject();
    StartBoard({"OWL", "EMU"}, {"OWL", "EMU"});
    SettleStart();
    EXPECT_FALSE(Item("DOG"));
    ASSERT_TRUE(Item("OWL") && Item("EMU"));
    // The pooled item is reused for the new level.
    EXPECT_TRUE(Item("OWL")->gameObject() == dog || Item("EMU")->gameObject() == dog);
    // Two short answers are split over two lines, one group each. Groups left from the level
    // before would raise the count.
    EXPECT_EQ(Page()->AnswerList()->gameObject()->ChildCount(), 2u);
}

}  // namespace
}  // namespace lexora::testing
