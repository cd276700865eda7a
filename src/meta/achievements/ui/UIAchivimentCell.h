// One achievement task's row on an achievement list page, over a cell template instance: its title and
// description, up to three stage bars with a gift each, the reward medal (or chest), a countdown and a
// "new" mark, and the claim sequence of a finished stage: the bar fills, the gift opens, the medal pop-up
// shows, the page's medal flight runs, the reward page offers the props (doubled by a video on stages 0
// and 1 when the advert row allows), and the manager pays the stage with a "BadgeRewardClaim" row.
//
// The cell keeps its task's id, not the task: the manager may restart between openings, so each use looks
// the task up again and a task that is gone leaves the cell idle. The page owns the cell; the routines run
// on the page and stop with it. The cell never holds the input lock of its own: it gives the page's lock
// back while its reward pages are open and takes it again afterwards, through guards owned by the routine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class AchivimentTaskBase;
class AnimatedSlider;
class PageBase;

class UIAchivimentCell : public std::enable_shared_from_this<UIAchivimentCell> {
public:
    // The page's stage-reward routine (its medal flight), awaited by the claim.
    using OnReward = std::function<engine::Routine(UIAchivimentCell& cell, int stage)>;
    using OnExpiredAction = std::function<void(UIAchivimentCell& cell)>;

    // A cell over the template instance, set up at once (the cell is shared: its buttons and the reward
    // page's callback hold it weakly).
    static std::shared_ptr<UIAchivimentCell> Create(PageBase* page, bool isAutoReward, engine::GameObject* obj, AchivimentTaskBase* task,
                                                    OnReward onReward, OnExpiredAction onExpired, bool isNew);
    UIAchivimentCell(PageBase* page, bool isAutoReward, engine::GameObject* obj, AchivimentTaskBase* task, OnReward onReward,
                     OnExpiredAction onExpired, bool isNew);

    // The page calls it once a second.
    void OnTimer();
    // Updates the new mark, then animates the stages and (in auto-claim mode) claims the finished ones.
    engine::Routine Refresh(bool isGuide);
    bool IsNeedRefresh() const;
    engine::GameObject* GetMedalTransform() const { return transform_medalIcon.Get(); }
    void PlayLeaveAni();
    void OnBeginClose();
    void OnRemove() {}

    // The task shown, looked up by id (none once the manager has dropped it).
    AchivimentTaskBase* Task() const;
    int Id() const { return id; }
    engine::GameObject* ui() const { return ui_.Get(); }
    const std::string& MedalName() const { return medalName_; }
    void SetMedalName(std::string name) { medalName_ = std::move(name); }
    const std::string& MissionTitle() const { return missionTitle; }
    bool IsNew() const { return isNew; }
    int ShownStages() const { return static_cast<int>(animatedSliderList.size()); }
    // The reward icon shown: a medal, a chest, or none.
    bool ShowsMedal() const { return static_cast<bool>(medal); }
    bool ShowsChest() const { return static_cast<bool>(chest); }
    // Opens the reward tip of a stage (nothing for a rewarded stage).
    void ShowGiftTips(int stage, engine::GameObject* gift);

    static constexpr const char* kGiftTipsRoot = "_giftTipsRoot";

private:
    void Init();
    void InitStage();
    void ShowMedal();
    void SetText();
    void SetNewFlag();
    engine::Routine UpdateProgress(bool guide);
    engine::Routine DoReward(bool isGuide, int stage);
    engine::Routine ShowReward(int stage);
    engine::Routine ShowMedalReward(int medalCount);
    engine::Routine ShowPropReward(std::vector<PropLocalData> list, int stage, int gainId);
    void settleReward(int stage);
    void RefreshMedalBackground(int count);
    void SetGift(int stage, const char* trigger);

    engine::Handle<PageBase> page;
    engine::Handle<engine::GameObject> ui_;
    int id = 0;
    bool isAutoReward = false;
    bool isNew = false;
    bool mDoubleRewardVideoWatched = false;
    std::string missionTitle;
    std::string medalName_;
    OnReward onReward;
    OnExpiredAction OnExpired;

    engine::Handle<engine::GameObject> medal, chest;
    std::vector<engine::Handle<AnimatedSlider>> animatedSliderList;
    std::vector<engine::Handle<engine::Animator>> giftAnimators;
    std::vector<engine::Handle<engine::Image>> stageIconList;
    engine::Handle<engine::Text> title, taskDesc, medalNameText;
    engine::Handle<engine::GameObject> newFlag, timerRoot, transform_medalIcon, giftTips;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Animator> ani, explodeAni;
};

}  // namespace lexora
