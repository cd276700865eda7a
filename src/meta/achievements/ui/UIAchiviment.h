// The older achievement list "UIAchiviment": every visible active task but the login task, one achievement
// cell each in the manager's order, in a vertical scroll list. Opening it scrolls each cell that needs
// attention into view and runs its refresh (claiming, when opened from outside a level); a finished task
// fades out and the cells below move up; in guide mode, tasks that open meanwhile get new cells. No
// component opens it; it opens by name with an AchivimentOpenParams.
#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "meta/achievements/ui/AchivimentOpenParams.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
}

namespace lexora {

class AchivimentTaskBase;
class UIAchivimentCell;

class UIAchiviment : public PageBase {
public:
    static constexpr const char* kPageName = "UIAchiviment";
    static constexpr float cellFadeOutTime = 0.5f;
    // The next opening rebuilds the list; a cell clears it when it begins a reward presentation, so the
    // return from the reward page keeps the list as it was.
    static inline bool isNeedRebuild = true;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginShow(bool pPlayAnimation) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void Update() override;

    UIAchivimentCell* GetCell(int taskId) const;
    bool IsContainTask(int taskId) const { return GetCell(taskId) != nullptr; }
    void DeleteCell(UIAchivimentCell& cell);
    engine::Routine RefreshTask(bool isGuide);
    engine::Routine OnReward(UIAchivimentCell& cell, int stage);
    engine::Routine FlyMedalAni(UIAchivimentCell& cell, int stage);
    engine::Routine ShiftViewPort(UIAchivimentCell& removeCell);
    engine::Routine CheckTrigerNewTask();
    void OnExpired(UIAchivimentCell& cell);
    void OnTimer();
    void OnClickBag();
    void OnAchivimentShutDown();

    // The cells' task ids, in display order; the cells waiting to be removed.
    std::vector<int> CellTaskIds() const;
    size_t ExpiredCount() const { return expiredRemoveList.size(); }
    bool IsAutoReward() const { return isAutoReward; }
    bool IsRefreshing() const { return isRrefreshing; }

private:
    AchivimentOpenParams Params() const;
    std::shared_ptr<UIAchivimentCell> MakeCell(AchivimentTaskBase* task, bool isNew);
    void RemoveExpired();

    std::vector<std::shared_ptr<UIAchivimentCell>> taskList;
    std::vector<std::shared_ptr<UIAchivimentCell>> expiredRemoveList;
    bool isAutoReward = true;
    bool isRrefreshing = false;
    bool listening = false;
    float interval = 0;
    engine::Handle<engine::GameObject> btn_bag, content, ui_cell, viewPort, giftTips;
};

}  // namespace lexora
