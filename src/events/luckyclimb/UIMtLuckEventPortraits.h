// Where the chips won in lucky climbs reach the climb's album. "UIMtLuckEventGetPortraits" shows the
// chips won and leads to "UIMtLuckEventPortraitsPage", which claims them (the claim is stored when the
// page opens, before any animation), flies every chip to its portrait or, once a portrait has what it
// needs, to the surplus meter, and then announces completed portraits (worn from the announcement) and
// the extra chips a full meter pays out through its internal panels.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/luckyclimb/MtLuckItemViews.h"
#include "events/luckyclimb/MtLuckPageParams.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class CanvasGroup;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

namespace lexora {

using PortraitViews = std::map<int, engine::Handle<luckyclimb::MtLuckPortraitItem>>;

// "UIMtLuckEventPortraitsPage": the record whose chips are claimed.
struct UIMtLuckEventPortraitsPageParam {
    luckyclimb::PortraitUnclaimRewardData UnclaimRewardData;
};

// Announces the portraits a claim completed; one is worn from its use button (or the claim button of
// the one-portrait layout) after it flew to the player's head.
class UIMtLuckEventInternalGetPortraits : public engine::Component {
public:
    void Show(const std::vector<int>& portraitIds, engine::Handle<engine::GameObject> target);
    void Hide();
    void onClickPortrait(luckyclimb::MtLuckPortraitItem* item);
    // The layout shown (1, 2 or 3; 0 while hidden).
    int Layout() const { return layout; }
    const std::vector<engine::Handle<luckyclimb::MtLuckPortraitItem>>& Items() const { return items; }

    bool IsOpening = false;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> animRoot, mode1Obj, mode2Obj, mode3Obj;
    engine::Handle<luckyclimb::MtLuckPortraitItem> mode1PortraitItem, mode2PortraitItem1, mode2PortraitItem2, mode3PortraitItem;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::Button> claimButton, closeButton;
    engine::Handle<engine::GameObject> animTarget;

private:
    engine::Routine Fly(engine::Handle<luckyclimb::MtLuckPortraitItem> item);
    std::vector<engine::Handle<luckyclimb::MtLuckPortraitItem>> items;  // the views shown
    std::vector<engine::Handle<luckyclimb::MtLuckPortraitItem>> made;   // layout three's copies
    int layout = 0;

    LEXORA_FIELDS(UIMtLuckEventInternalGetPortraits, canvasGroup, animRoot, mode1Obj, mode2Obj, mode3Obj,
                  mode1PortraitItem, mode2PortraitItem1, mode2PortraitItem2, mode3PortraitItem, scrollRect,
                  claimButton, closeButton);
};

// Shows the extra chips a full meter paid out and flies them to their portraits.
class UIMtLuckEventInternalGetExtraReward : public engine::Component {
public:
    void Awake() override;
    void Show(const luckyclimb::RewardMap& portraitChipIds, engine::GameObject* giftIcon, const PortraitViews& portraitPos);
    void onClickClaim();
    void Hide();

    bool IsOpening = false;
    engine::Handle<engine::GameObject> panel, animRoot;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<luckyclimb::MtLuckRewardItem> rewardItemTemplate;
    engine::Handle<engine::ScrollRect> scrollRect;

private:
    engine::Routine Enter(engine::Handle<engine::GameObject> copy);
    engine::Routine Claim();
    std::vector<engine::Handle<luckyclimb::MtLuckRewardItem>> flyIcons;
    PortraitViews flyTargets;
    bool claiming = false;

    LEXORA_FIELDS(UIMtLuckEventInternalGetExtraReward, panel, animRoot, claimButton, rewardItemTemplate, scrollRect);
};

// Kept for the page's template: it is only ever hidden.
class UIMtLuckEventInternalGetPortraitChips : public engine::Component {
public:
    void Show() {}
    bool IsOpening = false;
};

class UIMtLuckEventPortraitsPage : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventPortraitsPage";
    static constexpr int kPerRow = 4;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void onClickContinue();
    void onSkipAnim();
    void onSkipAll() {}
    void refreshPortraitsState();

    bool InAnimation() const { return isInAnimation; }
    bool Claiming() const { return animCor.IsRunning(); }
    const PortraitViews& Views() const { return mtLuckPortraitItems; }
    int CurProgress() const { return curProgress; }
    int TotalProgress() const { return totalProgress; }
    // The album's height for n records, with the grid's cell height and row spacing.
    static float AlbumHeight(int n, float top, float bottom, float cellHeight, float rowSpacing);

    engine::Handle<luckyclimb::MtLuckPortraitItem> headIcon, portraitItemTemplate;
    engine::Handle<engine::GameObject> portraitsRoot, giftIcon, animRoot, uiHead, subPanel;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::Button> continueButton, fullPageButton;
    engine::Handle<engine::Slider> chipsGift;
    engine::Handle<engine::Text> chipPercentText;
    engine::Handle<UIMtLuckEventInternalGetPortraits> internalGetPortraitsPanel;
    engine::Handle<UIMtLuckEventInternalGetExtraReward> internalGetExtraRewardPanel;
    engine::Handle<UIMtLuckEventInternalGetPortraitChips> internalGetPortraitChipsPanel;
    float topHeight = 300;
    float bottomHeight = 70;

private:
    void initData();
    void playEnterAnimation();
    void endArrival();
    void showPercent();
    void scrollAlbumTo(float v, float seconds);
    engine::Routine arrival(std::vector<engine::Handle<luckyclimb::MtLuckPortraitItem>> chips);
    engine::Routine claimCachePortraitChips(luckyclimb::RewardMap claimable, luckyclimb::RewardMap extra);
    int specialId() const;

    UIMtLuckEventPortraitsPageParam mParam;
    luckyclimb::RewardMap allRewardDatas, claimableRewardDatas, extraRewardDatas;
    std::vector<PortraitItemData> PortraitItemDatas;
    PortraitViews mtLuckPortraitItems;
    std::map<int, int> portraitsPosCount;
    bool isInAnimation = false;
    engine::RoutineHandle animSq, animCor;
    int curProgress = 0;
    int totalProgress = 0;
    float sliderTarget = 0;

    LEXORA_FIELDS(UIMtLuckEventPortraitsPage, headIcon, portraitItemTemplate, portraitsRoot, giftIcon, animRoot,
                  uiHead, subPanel, scrollRect, continueButton, fullPageButton, chipsGift, chipPercentText,
                  internalGetPortraitsPanel, internalGetExtraRewardPanel, internalGetPortraitChipsPanel, topHeight,
                  bottomHeight);
};

class UIMtLuckEventGetPortraits : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventGetPortraits";
    static constexpr float kRowHeight = 300;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClickClaimBtn();

    engine::Handle<luckyclimb::MtLuckRewardItem> rewardItemTemplate;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::Button> cliamButton;
    UIMtLuckEventGetPortraitsParam mParam;

    LEXORA_FIELDS(UIMtLuckEventGetPortraits, rewardItemTemplate, scrollRect, cliamButton);
};

}  // namespace lexora
