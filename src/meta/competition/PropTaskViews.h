// The views of the prop-consume task: the task page "UIPropConsumeTask" (the goal's prop and how often
// to use it, the time left, the goal's rewards, and a button that plays the current level or takes the
// reward), the goal's prop on that page, and the task button of the home page and the level-complete
// view (progress fill, countdown, the goal's prop, a gift hint while the goal is reached; a click opens
// the task page). Every view leaves the event bus when it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

class ItemConfig;

// The goal's prop: its icon ("Icon") and its name ("Name").
class UIConsumeProp : public engine::Component {
public:
    void Awake() override;
    void ShowTargetProp(int propId);

    engine::Handle<engine::Image> propIcon;
    engine::Handle<engine::Text> txt;
    std::shared_ptr<ItemConfig> itemConfig;
};

class UIPropConsumeTask : public PageBase {
public:
    static constexpr const char* kPageName = "UIPropConsumeTask";
    static constexpr int kClaimText = 70096;
    static constexpr int kPlayText = 70111;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnClickCloseBtn();
    void OnClickPlayBtn();
    void InitInfo();

    // The rewards shown and their views.
    const std::vector<PropLocalData>& Rewards() const { return _rewards; }

    engine::Handle<UIConsumeProp> targetProp;
    engine::Handle<engine::Text> desTxt;
    engine::Handle<UICountDown> propTaskCountDown;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Text> playBtnTxt;
    engine::Handle<engine::GameObject> boxRewardsContent;
    engine::Handle<engine::Text> usePropDesc;
    engine::Handle<engine::Button> closeButton;

private:
    void ClearRewardViews();

    // The texts of the template, formatted with the goal.
    std::string desTemplate_;
    std::string usePropDescTemplate_;
    std::vector<PropLocalData> _rewards;
    std::vector<engine::Handle<engine::GameObject>> _props;
};

// The task button: on its object's root; its children "Icon", "Progress" (a filled image "Fill"),
// "CountDown" (a text) and "GiftTip".
class UIPropTaskButton : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void IsShowPropTaskBtn(bool show);
    void IsPlayAniPropTask(bool play);
    void UpdatePropTaskProgress();
    void SetConsumePropIcon();
    void OnClickPropTaskBtn();

    engine::Handle<engine::GameObject> propTaskBtnObj;
    engine::Handle<UICountDown> counDown;
    engine::Handle<engine::GameObject> giftTipObj;
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Image> icon;
    int oldTaskId = 0;
    bool Highlighted() const { return highlighted_; }

private:
    void OnProgressView() { UpdatePropTaskProgress(); }
    bool listening_ = false;
    bool highlighted_ = false;
};

}  // namespace lexora
