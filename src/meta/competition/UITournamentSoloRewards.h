// The solo-reward track of the level-complete view ("Panel/SoloRewards"): a progress bar of the score
// out of MaxScore, the reward boxes still ahead placed along it, and a tips panel with a box's rewards.
// The level-complete view keeps it hidden; nothing in the game shows it, adds steps or opens boxes, so
// no box grants anything.
//
// Children: "Slider" (an AnimatedSlider), "Boxes" (the boxes' area, holding one box template child with
// UITournamentSoloRewardsBox; further boxes are cloned from the last one), "Tips" (the tips panel with
// its title "Tips/Title" and its reward area "Tips/Rewards").
#pragma once

#include <utility>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "meta/competition/PropTaskConfigs.h"
#include "ui/framework/widgets/AnimatedSlider.h"

namespace engine {
class Animator;
}

namespace lexora {

class UITournamentSoloRewardsBox : public engine::Component {
public:
    static constexpr float kMoveTime = 0.75f;
    static constexpr float kOpenSoundDelay = 1.2f;

    void Awake() override;
    // Shows the box for the row at the horizontal position.
    void Show(const TournamentSoloRewardsConfig& pRewardConfig, float pPosition);
    void Hide();
    // Moves the box to the screen-centre position while it opens; ends after its sound.
    engine::Routine OpenBox(engine::Vec3 pScreenMiddleCenter);

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> button;
    int NeedScore = 0;
    std::vector<PropLocalData> Rewards;
};

class UITournamentSoloRewards : public engine::Component {
public:
    static constexpr int kTipsTitle = 70216;

    void Awake() override;
    void Refresh();
    // One step: the score grows, the bar runs up, and the box reached (if any) opens.
    engine::Routine AddScore(engine::Vec3 pScreenMiddleCenter);
    void ShowRewardsTips(UITournamentSoloRewardsBox* pBox);
    void HideRewardTips();

    // The tips' anchored x held inside the parent's horizontal extent [left, right].
    static float HoldInside(float x, float width, float left, float right);

    const std::vector<engine::Handle<UITournamentSoloRewardsBox>>& Boxes() const { return boxes; }
    engine::GameObject* Tips() const { return tips.Get(); }
    size_t RewardViewCount() const { return rewardViews.size(); }

    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::GameObject> boxesRoot;
    std::vector<engine::Handle<UITournamentSoloRewardsBox>> boxes;
    engine::Handle<engine::GameObject> tips;
    engine::Handle<engine::Text> tipsTitle;
    engine::Handle<engine::GameObject> tipsRewards;
    std::vector<engine::Handle<engine::GameObject>> rewardViews;

private:
    UITournamentSoloRewardsBox* BoxNumber(int id);
    bool bound_ = false;
    void Bind();
};

}  // namespace lexora
