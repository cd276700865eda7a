// The festival task page "UIBingoTask": one row per task placement with the task's title, description,
// progress, token reward and state. A finished task's tokens are claimed on its row (the placement then
// moves on to its next task when its limits allow), the advert task's row plays its advert, and the
// leave button goes back to the bingo board when a spin's tokens are held, else into the next word level.
#pragma once

#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;
class FestivalTaskConfig;
class FestivalTaskPlacementConfig;
struct TaskPlacementInfo;
struct TaskData;

enum class BingoTaskState { UnFinished = 0, Completed = 1, CanClaimed = 2 };

// A row's sort keys: state 1 claimable, 2 running, 3 claimed; cd 1 while a countdown shows, else 2.
struct OrderParam {
    int state = 2;
    int reward = 0;
    int placementId = 0;
    float percent = 0;
    int cd = 2;
};

// The display order of the rows (indices into params): state up, percent down, a claimable row's reward
// down, countdown first, placement up.
std::vector<size_t> SortTaskOrder(const std::vector<OrderParam>& params);

class TaskItem : public engine::Component {
public:
    void Init(int placementId);
    void SetTaskState(BingoTaskState state);
    void SetOrderParam(const TaskData& data, bool finished, bool claimed);
    void RefreshCountDown();
    void ShowStage();
    void ShowADCountDown();
    void ShowTaskCountDown();
    void RefreshProgress();
    void SetSliderProgress(float current, float max);
    void OnCountDownFinish();
    void OnClickClaimBtn();
    void OnClickWatchAds();
    bool IsAdvertTask() const;
    // The part of the row that slides (the row itself when its template names none).
    engine::GameObject* MovePanel() const;
    // The row's sliding part leaves to the left, or comes back from the right to its place.
    engine::Tween TaskItemMoveOut();
    engine::Tween TaskItemMoveIn();
    // Where a claimed token starts its flight: the reward text.
    engine::Vec3 GetFlyStartPos() const;

    engine::Handle<engine::GameObject> unFinishedBg, completedBg, canClaimedBg;
    engine::Handle<engine::Text> titleText, stageText, countDownText, descriptText, progressText, rewardText;
    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::Image> progressSlider;
    engine::Handle<engine::Button> watchADBtn, claimBtn;
    engine::Handle<engine::GameObject> progressRoot, rewardRoot, movePanel;

    OrderParam orderParam;
    int placementId = 0;

    LEXORA_FIELDS(TaskItem, unFinishedBg, completedBg, canClaimedBg, titleText, stageText, countDownText, uiCountDown,
                  descriptText, progressText, progressSlider, rewardText, watchADBtn, claimBtn, progressRoot,
                  rewardRoot, movePanel);
};

class UIBingoTask : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    TaskItem* CreateTaskItemByPlacementId(int placementId);
    void SortTaskItem();
    void SetPlayBtnState();
    bool CheckCanShowBtn();
    bool CheckCanShowBackBtn();
    void Refresh();
    void RefreshTaskItem(int placementId);
    void OnTaskItemClaimed(int placementId);
    void OnADTaskWatched(AdAddress address);
    void OnClickBackBtn();
    void OnClickPlayBtn();
    void RefreshTokenCount();

    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::Button> backBtn, playBtn;
    engine::Handle<engine::Text> playBtnText, tokenCount;
    engine::Handle<TaskItem> taskItemTemplete;
    engine::Handle<engine::GameObject> flyIcon;

    std::vector<engine::Handle<TaskItem>> taskItems;

    // A copy of the flying token leaves the row's reward for the page's token count.
    void CreateFlyToken(int placementId);

private:
    void ClearRows();
    // The claimed row slides out and comes back with the placement's next task.
    engine::Routine SlideToNextTask(engine::Handle<TaskItem> row, int placementId);
    engine::RoutineHandle midnight_;

    LEXORA_FIELDS(UIBingoTask, countDown, backBtn, playBtn, playBtnText, tokenCount, taskItemTemplete, flyIcon);
};

}  // namespace lexora
