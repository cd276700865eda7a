// What the two reward pages "GameReward" and "GameRewardNew" share: the parameter check, the card packs
// taken out while the card event is not collecting, the item views laid out in the scroll content
// ("Panel/Scroll View/Viewport/Content", the item template its first child), the buttons, the doubling
// video of the page's own placement, and the close after a claim that hands shown card packs to the
// card-drawing panel.
//
// A doubling video counts only when this page asked for it and the reward event names the page's
// placement: a reward earned for another placement, or a video the page did not ask for, changes
// nothing here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class UIProp;

class RewardPageBase : public PageBase {
public:
    static constexpr const char* kContentPath = "Panel/Scroll View/Viewport/Content";
    static constexpr const char* kParamWrong = "UiGameReward : Param wrong!";
    static constexpr const char* kNoVideoToast = "Failed to load AD, please try again later.";
    static constexpr float kNoVideoToastTime = 2.5f;
    // Views from this many items on scroll.
    static constexpr int kScrollFrom = 10;
    static constexpr float kClaimWait = 0.6f;
    static constexpr float kDoubleWait = 0.5f;

    void OnAwake() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    const std::shared_ptr<GameRewardParam>& Param() const { return mParam; }
    const std::vector<engine::Handle<UIProp>>& ItemViews() const { return mUIPropItems; }
    bool DoubleVideoWatched() const { return mDoubleRewardVideoWatched; }

    // Set on the template.
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> tips;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<UIProp> rewardTemplate;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::GameObject> doubleButton;
    engine::Handle<engine::GameObject> drawCardPanel;

protected:
    // The page's doubling placement.
    virtual AdAddress VideoPlacement() const = 0;
    // The plain claim, and the claim after a watched video.
    virtual void Claim() = 0;
    virtual engine::Routine DoubleReward(int factor) = 0;

    // The page parameter as a reward; false (and the error line) when it is none.
    bool TakeParam();
    // Whether a claim may begin: without a parameter the page closes instead, and only the first claim
    // of an opening counts (a late button press or a video closing after it is ignored).
    bool BeginClaim();
    // Card packs leave the items while the card event is not collecting, unless forced.
    void FilterCardPacks(bool force);
    // Items, then themes, then medals.
    int ShownCount() const;
    // The medals as (id, count) items, for their grant.
    std::vector<PropLocalData> MedalItems() const;
    // Scales the content, makes enough views, chooses scrolling or a centred row; then fills the views.
    void LayoutItems();
    void FillItems();
    // Both buttons hidden; with buttons, the double button when the reward can double, and the claim
    // button.
    void ShowButtons(bool withButtons);
    // Every item count times the factor (medals and themes stay), the views filled again.
    void MultiplyItems(int factor);
    // Reports the click and asks for the video of the placement; a toast when none is ready.
    bool RequestVideo(AdAddress placement);
    // While the card event collects (or when forced), shown card packs go to the card-drawing panel,
    // which closes the page; without any the page closes.
    void CloseAfterClaim(bool forceCards);
    engine::GameObject* ScrollView() const;

    std::vector<engine::Handle<UIProp>> mUIPropItems;
    std::shared_ptr<GameRewardParam> mParam;
    bool mDoubleRewardVideoWatched = false;
    // The page asked for a video and waits for it to close.
    bool mVideoRequested = false;
    // A claim has begun: a second one (a late button press, a video closing) is ignored.
    bool mClaimed = false;

private:
    void OnVideoReward(AdAddress placement);
    void OnVideoClosed(AdAddress placement);

    LEXORA_FIELDS(RewardPageBase, title, tips, scrollRect, rewardTemplate, claimButton, doubleButton, drawCardPanel);
};

}  // namespace lexora
