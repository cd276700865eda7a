// The message windows and gift boxes as pages from their packaged templates: texts, callbacks, the
// break-ice flight, the guarded count-down button, and the reward box granting once.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"

#include <any>
#include <vector>

#include "app/resources/ResourcesManager.h"
#include "support/HelpersFixture.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/messages/UITextTipsNew.h"
#include "ui/framework/messages/UIWindowTips.h"
#include "ui/framework/pages/PagesFixture.h"
#include "ui/framework/widgets/UICommonGiftBox.h"
#include "ui/framework/widgets/UIRewardBox.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "WidgetFixture.h"

using namespace lexora;

namespace {

// Opens pages by name through the page manager, as the game does, with the row of each page naming
// its template. Tests press the buttons directly and then run frames, because closing and
// animations take effect over later frames.
class TipPagesTest : public lexora::testing::UiPagesTest {
protected:
    TipPagesTest() {
        // The component types are registered before a page is opened, since the templates are
        // built from them.
        RegisterWidgetComponents();
        RegisterMessageComponents();
        for (auto [name, path] : std::vector<std::pair<const char*, const char*>>{
                 {"UIWindowTips", "UI/Tips/UIWindowTips"}, {"UITextTips", "UI/Tips/UITextTips"},
                 {"UITextTips1", "UI/Tips/UITextTips1"}, {"UIRewardBox", "UI/RewardBox/UIRewardBox"},
                 {"UICommonGiftBox", "UI/RewardBox/UICommonGiftBox"}}) {
            // The flag just before the path is false here. The test of the cached question passes
            // true in that place and gets the same page object back on reopening.
            Row(name, false, false, 0, "", 0.7f, false, path);
        }
        Page("GameReward", false);
        Page("Home", true);
        MakeUiRoot();
        manager->OpenUI("Home");  // the pop-ups open over a full page
        Frames(1);
        // Keeps each value of the event in order, so a test can check both that the gift was shown
        // and that it happened once.
        EventDispatcher::AddEventListener(EventKey::E_IsShowGift, Callback<bool>::Make([this](bool v) {
                                              giftShown.push_back(v);
                                          }));
    }
    template <class T>
    T* OpenAs(const std::string& name, PageParam param = {}) {
        // Null when the page did not open or is of another type, so the tests assert the result
        // before using it.
        return dynamic_cast<T*>(manager->OpenUI(name, std::move(param)));
    }
    bool IsOpen(const std::string& name) const {
        for (auto& p : manager->ActivePages()) {
            // Entries of the active list may be null and are skipped.
            if (p && p->PageName() == name) return true;
        }
        return false;
    }
    engine::Button* ButtonAt(PageBase* page, const char* path) {
        engine::GameObject* go = page->gameObject()->FindChild(path);
        // Null when the path does not exist in the template or its node has no button.
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    template <class P>
    int FramesUntil(P predicate) {
        return lexora::testing::RunFramesUntil(Eng(), predicate);
    }
    std::vector<bool> giftShown;
};

TEST_F(TipPagesTest, WindowTipsFromADictionaryCallsBackAndCloses) {
    std::vector<bool> calls;
    // The dictionary holds values of any type, so each text is wrapped as std::string: a bare
    // literal would be stored as a character pointer. The callback records true only if it gets
    // both a page and a true flag.
    WindowTipsParams params{{UIWindowTips::Title, std::string("No Network")},
                            {UIWindowTips::Content, std::string("Check your settings")},
                            {UIWindowTips::BtnText, std::string("OK")},
                            {UIWindowTips::CallBack, WindowTipsCallback([&](PageBase* page, bool ok) { calls.push_back(ok && page); })}};
    auto* tips = OpenAs<UIWindowTips>("UIWindowTips", params);
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->title->text(), "No Network");
    EXPECT_EQ(tips->contentTips->text(), "Check your settings");
    EXPECT_EQ(tips->claimButtonText->text(), "OK");
    // The dictionary asked for no close button, so it stays hidden.
    EXPECT_FALSE(tips->closeBtn->gameObject()->ActiveSelf());
    tips->claimButton->Press();
    // The callback has run by the time Press returns. Only the closing needs the frames that
    // follow.
    EXPECT_EQ(calls, std::vector<bool>{true});
    Frames(2);
    EXPECT_FALSE(IsOpen("UIWindowTips"));

    // Without a callback (or with one of another type) the action button only closes.
    auto* plain = OpenAs<UIWindowTips>("UIWindowTips", WindowTipsParams{{UIWindowTips::CallBack, std::string("x")}});
    ASSERT_TRUE(plain);
    plain->claimButton->Press();
    Frames(2);
    EXPECT_FALSE(IsOpen("UIWindowTips"));
    // Still the one call of the first window: a value of the wrong type under the callback key is
    // ignored.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TipPagesTest, CloseButtonNeverCallsBack) {
    int calls = 0;
    auto* tips = OpenAs<UIWindowTips>("UIWindowTips");
    ASSERT_TRUE(tips);
    // Init fills the open page directly, without a dictionary. The true at the end makes the close
    // button show.
    tips->Init("T", "C", "B", "NoSuchTipIcon", "", [&](PageBase*, bool) { ++calls; }, true);
    EXPECT_TRUE(tips->closeBtn->gameObject()->ActiveSelf());
    EXPECT_EQ(tips->IconImage->spriteName(), "Atlas/Tips/NoSuchTipIcon") << "an icon the atlas lacks is named, not held";
    // A found icon is held by the page through the resource manager and released when it closes. The
    // atlas written now replaces the packaged one, which the store may still keep decoded: let it go.
    WriteAsset("Bundles/Atlas/Tips.atlas.json", R"({"sprites": [{"name": "Wifi", "size": [40, 30]}]})");
    // A limit of zero makes the store drop its decoded textures, and the second call gives it back
    // its normal limit for the rest of the run.
    engine::AssetStore::Get().SetTextureCacheLimit(0);
    engine::AssetStore::Get().SetTextureCacheLimit(engine::AssetStore::kDefaultTextureCacheBytes);
    tips->Init("T", "C", "B", "Wifi", "", [&](PageBase*, bool) { ++calls; }, true);
    ASSERT_TRUE(tips->IconImage->sprite());
    // The image takes the sprite's own width, the 40 written into the atlas above.
    EXPECT_FLOAT_EQ(tips->IconImage->rectTransform()->Width(), 40);
    // The owner is made while the page is open, so the held paths can be asked for again after the
    // close without going through the page.
    const AssetOwner owner(tips);
    EXPECT_EQ(ResourcesManager::Instance()->HeldPaths(owner), std::vector<std::string>{"Atlas/Tips/Wifi"});
    tips->closeBtn->Press();
    Frames(2);
    EXPECT_FALSE(IsOpen("UIWindowTips"));
    EXPECT_TRUE(ResourcesManager::Instance()->HeldPaths(owner).empty());
    // Both calls of Init passed a counting callback, and the close button ran neither.
    EXPECT_EQ(calls, 0);
}

// Three moments count from the press: the callback at once, the gift event at 0.3 s and the
// closing at about 0.6 s. The tolerance of 1.5 / 60 is one and a half frames, and the closing gets
// 0.1 s more.
TEST_F(TipPagesTest, BreakIceCallsAtOnceShowsTheGiftAfterTheFlightAndClosesLater) {
    std::vector<double> at;
    auto* tips = OpenAs<UIWindowTips>("UIWindowTips");
    ASSERT_TRUE(tips);
    tips->Init("T", "C", "B", "", UIWindowTips::BREAK_ICE, [&](PageBase*, bool ok) { at.push_back(engine::Time::GameTime()); }, false);
    double t0 = engine::Time::GameTime();
    tips->claimButton->Press();
    ASSERT_EQ(at.size(), 1u);
    // The button is locked as soon as it is pressed, so a second touch during the flight cannot
    // call back again.
    EXPECT_FALSE(tips->claimButton->interactable());
    FramesUntil([&] { return !giftShown.empty(); });
    EXPECT_NEAR(engine::Time::GameTime() - t0, 0.3, 1.5 / 60);
    EXPECT_EQ(giftShown, std::vector<bool>{true});
    // The gift event comes while the window is still open, which is why the closing is waited for
    // separately.
    EXPECT_TRUE(IsOpen("UIWindowTips"));
    FramesUntil([&] { return !IsOpen("UIWindowTips"); });
    EXPECT_NEAR(engine::Time::GameTime() - t0, 0.6, 0.1 + 1.5 / 60);
}

TEST_F(TipPagesTest, TextTipsShowsItsDataAndCallsBackAfterClosing) {
    int closed = 0;
    auto data = std::make_shared<UITextTipsData>("Saved", "Your progress is safe.", "Fine");
    // The counter is captured by reference and is read only after the frames in which the page
    // closes.
    data->onClosedCallback = [&] { ++closed; };
    auto* tips = OpenAs<UITextTips>("UITextTips", data);
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->title->text(), "Saved");
    EXPECT_EQ(tips->buttonText->text(), "Fine");
    ButtonAt(tips, "Panel/Button")->Press();
    Frames(2);
    EXPECT_FALSE(IsOpen("UITextTips"));
    EXPECT_EQ(closed, 1);
}

// The left button stays locked while its caption counts down, and pressing it in that time must do
// nothing. The right button has a plain caption.
TEST_F(TipPagesTest, GuardedButtonCountsDownOnUnscaledTime) {
    auto texts = std::make_shared<lexora::testing::FakeConfigDatabase>();
    // The numbers 1, 2 and 3 passed to the page data are keys into this table: the question, the
    // left caption and the right caption. The {0} is filled with the seconds left, which gives
    // "Replace (6)" at first.
    texts->texts = {{1, "Replace the cloud archive with this device's?"}, {2, "Replace ({0})"}, {3, "Keep"}};
    ConfigDatabase::Install(texts);
    int yes = 0;
    auto data = std::make_shared<UITextTipsDataNew>(1, 2, 3, [&] { ++yes; }, nullptr);
    auto* tips = OpenAs<UITextTipsNew>("UITextTips1", data);
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->leftButtonText->text(), "Replace (6)");
    EXPECT_EQ(tips->rightButtonText->text(), "Keep");
    engine::Time::SetTimeScale(0);  // a paused game still counts down
    std::vector<std::string> captions{tips->leftButtonText->text()};
    // 295 frames are just under five seconds at 60 a second, and the ten frames after the loop go
    // past them. The count shows six captions, 6 to 1, but is over after about five seconds.
    for (int i = 0; i < 60 * 5 - 5; ++i) {
        Frames(1);
        // A caption is added only when it differs from the last one, so the list holds each step
        // once, however many frames it lasts.
        if (captions.back() != tips->leftButtonText->text()) captions.push_back(tips->leftButtonText->text());
        ButtonAt(tips, "Panel/Left")->Press();
    }
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(tips->Finished());
    Frames(10);
    EXPECT_TRUE(tips->Finished());
    // At the end the number goes together with its brackets, while the space before them stays.
    EXPECT_EQ(tips->leftButtonText->text(), "Replace ");
    EXPECT_EQ(captions, (std::vector<std::string>{"Replace (6)", "Replace (5)", "Replace (4)", "Replace (3)", "Replace (2)", "Replace (1)"}));
    // The time scale is global, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
    ButtonAt(tips, "Panel/Left")->Press();
    EXPECT_EQ(yes, 1);
}

TEST_F(TipPagesTest, CachedQuestionCountsDownAgainWhenReopened) {
    // The same template under a second page name, this time with the caching flag set.
    Row("UITextTipsCached", false, false, 0, "", 0.7f, true, "UI/Tips/UITextTips1");
    auto data = std::make_shared<UITextTipsDataNew>(1, 2, 3, nullptr, nullptr);
    auto* tips = OpenAs<UITextTipsNew>("UITextTipsCached", data);
    ASSERT_TRUE(tips);
    // 360 frames are more than the countdown needs, so the button is free before the page is
    // closed.
    Frames(60 * 6);
    EXPECT_TRUE(tips->leftBtn->interactable());
    tips->OnNo();
    Frames(2);
    auto* again = OpenAs<UITextTipsNew>("UITextTipsCached", data);
    ASSERT_EQ(again, tips);  // the cached page object
    // The first countdown had finished on this very object, so the locked button shows that
    // opening the page resets it.
    EXPECT_FALSE(again->leftBtn->interactable());
    EXPECT_FALSE(again->Finished());
}

TEST_F(TipPagesTest, RewardBoxGrantsOnceAndShowsTheRewardPageWithoutGranting) {
    auto row = std::make_shared<ReturnRewardConfig>();
    row->Id = 3;
    // Ids and counts are lists joined by "&" and paired by position: 100 of 10010 and 2 of 10002,
    // hence the two rewards expected below.
    row->rewardIDs = "10010&10002";
    row->rewardCounts = "100&2";
    std::vector<int> received;  // the return-reward feature's record of received rows
    // Overrides only the call that reports a received row and leaves the rest to the base. The ids
    // go to a vector owned by the test.
    struct RecordingReturnRewards : ReturnRewardRecord::Absent {
        std::vector<int>* received = nullptr;
        void Received(const ReturnRewardConfig& r) override { received->push_back(r.Id); }
    };
    auto record = std::make_shared<RecordingReturnRewards>();
    record->received = &received;
    ReturnRewardRecord::Install(record);
    auto* box = OpenAs<UIRewardBox>("UIRewardBox", row);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->Rewards().size(), 2u);
    box->gift->Press();
    box->gift->Press();  // the button stops taking touches
    // Two presses leave one entry: the grant is recorded on the first press, before the opening
    // animation has played.
    EXPECT_EQ(received, std::vector<int>{3});
    EXPECT_TRUE(box->mAnimator->GetBool("Open"));
    // Half a second, so the box must still be waiting for its clip.
    Frames(30);
    EXPECT_TRUE(IsOpen("UIRewardBox"));  // waiting for the 1 s opening clip
    FramesUntil([&] { return IsOpen("GameReward"); });
    // The reward page was opened last, so it is at the back of the active list.
    auto* reward = manager->ActivePages().back()->pageParam.As<GameRewardParam>();
    ASSERT_TRUE(reward);
    // The box has already granted the rewards, so the reward page is told only to show them. True
    // here would add them a second time.
    EXPECT_FALSE(reward->needAddProp);
    EXPECT_EQ(reward->rewards.size(), 2u);
    EXPECT_EQ(reward->propFrom, PropFrom::ReturnReward);
}

TEST_F(TipPagesTest, RewardBoxClosedWithoutClaimingOpensNoRewardPage) {
    auto row = std::make_shared<ReturnRewardConfig>();
    row->rewardIDs = "10010";
    row->rewardCounts = "100";
    auto* box = OpenAs<UIRewardBox>("UIRewardBox", row);
    ASSERT_TRUE(box);
    // Closed without a press on the gift, so no claim was made and nothing may follow.
    box->Close();
    Frames(5);
    EXPECT_FALSE(IsOpen("UIRewardBox"));
    EXPECT_FALSE(IsOpen("GameReward"));
}

TEST_F(TipPagesTest, GiftBoxHandsItsParameterToTheRewardPage) {
    auto param = std::make_shared<GameRewardParam>(10010, 50, PropFrom::ReturnReward, 0);
    auto* box = OpenAs<UICommonGiftBox>("UICommonGiftBox", param);
    ASSERT_TRUE(box);
    ButtonAt(box, "Panel/Close")->Press();
    FramesUntil([&] { return IsOpen("GameReward"); });
    // The pointers are compared, not the contents: the reward page must get the very object the
    // box was given. The local shared pointer keeps it alive for the comparison.
    EXPECT_EQ(manager->ActivePages().back()->pageParam.As<GameRewardParam>(), param.get());
}

}  // namespace
