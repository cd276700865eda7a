// The reward-box bar: a progress bar with reward boxes standing at the progress values that open them. A
// box reached shows its "can open" look; claimed, it plays its open animation and hands itself to the
// owner's claim callback; tapping a box not yet reached shows the tips balloon with its prizes and the
// progress still missing. The bar keeps copies of the box parameters it was given.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "meta/passes/wheel/UIProgressRewardsBoxParam.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace lexora {

class RewardItem;
class UIProgressRewardsBox;

class UIProgressRewardsTips : public engine::Component {
public:
    engine::Handle<engine::Text> title;
    int titleFormat = 70216;
    engine::Handle<engine::GameObject> rewardsRoot;
    engine::Handle<engine::GameObject> rewardAsset;

    void Awake() override;
    void Show(const UIProgressRewardsBox& pBox, int pCurrentProgress);
    void Show(engine::GameObject* parent, const std::vector<PropLocalData>& propLocalDatas);
    void Hide();
    int ShownPrizes() const;

private:
    void Fill(const std::vector<PropLocalData>& prizes);
    void KeepOnScreen(float wantedX);

    std::vector<engine::Handle<RewardItem>> mUIProps;

    LEXORA_FIELDS(UIProgressRewardsTips, title, titleFormat, rewardsRoot, rewardAsset);
};

class UIProgressRewardsBox : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> boxButton;

    void Show(const UIProgressRewardsBoxParam& pParam, float pPosition, int pCurrentProgress);
    void Hide();
    void SetBoxState(int pCurrentProgress);
    bool CanClaim(int pCurrentProgress) const;
    void SetClaimCallback(std::function<void(UIProgressRewardsBox&)> pClaimCallback) { mClaimAction = std::move(pClaimCallback); }
    engine::Routine Claim();
    engine::Routine PlayOpenBoxAnimation();

    int Index() const { return mParam ? mParam->index : 0; }
    int Condition() const { return mParam ? mParam->condition : 0; }
    std::vector<PropLocalData> Rewards() const { return mParam ? mParam->rewards : std::vector<PropLocalData>{}; }
    bool Claimed() const { return mParam && mParam->claimed; }
    bool HasParam() const { return mParam.has_value(); }

private:
    void SetFlags(bool canOpen, bool opened);
    std::optional<UIProgressRewardsBoxParam> mParam;
    std::function<void(UIProgressRewardsBox&)> mClaimAction;

    LEXORA_FIELDS(UIProgressRewardsBox, animator, boxButton);
};

class UIProgressRewards : public engine::Component {
public:
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::GameObject> boxesRoot;
    std::vector<engine::Handle<UIProgressRewardsBox>> boxes;
    engine::Handle<UIProgressRewardsTips> rewardTips;

    void Awake() override;
    void SetProgress(int pCurrentProgress, int pTotalProgress, const std::vector<UIProgressRewardsBoxParam>& pBoxesParams);
    void SetBoxClaimCallback(std::function<void(UIProgressRewardsBox&)> pClaimCallback);
    engine::Routine AddProgress(int pAddProgress);
    bool TryClaimRewardBox();
    void OnclickRewardBox(UIProgressRewardsBox& pBox);

    int CurrentProgress() const { return mCurrentProgress; }
    int TotalProgress() const { return mTotalProgress; }

private:
    void BindBox(UIProgressRewardsBox* box);
    int mCurrentProgress = 0;
    int mTotalProgress = 0;

    LEXORA_FIELDS(UIProgressRewards, slider, boxesRoot, boxes, rewardTips);
};

}  // namespace lexora
