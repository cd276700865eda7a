// The medal mission list "UIMedalNewList": the current timed mission in one achievement cell, the time
// left, a play button and the advert banner. Opening it runs the cell's refresh, which animates the
// progress and claims every finished stage (medal pop-up, medal flight, reward page). Opened with
// needAutoClose it closes itself after that first refresh; the opener's callback hears true then, and
// false when the page closes on any other road before that, so an opener never waits for ever.
#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "meta/achievements/ui/AchivimentOpenParams.h"
#include "meta/achievements/ui/AchievementViewRules.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace lexora {

class UIAchivimentCell;

// The medal list page's children, found once under the page's root when the page is created: the
// mission's cell, the time left, the mission view, the championship rank list with its row template and
// the player's own row, the play button and its level label.
struct UIMedalNewListViewHelper {
    UIMedalNewListViewHelper() = default;
    explicit UIMedalNewListViewHelper(engine::GameObject* root);
    engine::Handle<engine::GameObject> trans_badgeCell, go_textMedalName, go_rankContainer, uIC_championRankCell, uIC_selfRankItem,
        but_button, levelText;
    engine::Handle<engine::Text> tex_leftTime;
};

class UIMedalNewList : public PageBase {
public:
    static constexpr const char* kPageName = "UIMedalNewList";
    static constexpr float delayDestroyEffectTime = 5.f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void Update() override;

    void InitTask();
    bool IsShowAchivement() const;
    void ShowAchivement();
    engine::Routine RefreshAchivement();
    void OnTimer();
    void ADBannerAdaptive();
    void OnClickLevelBtn();
    void OnAchivimentShutDown();
    engine::Routine OnReward(UIAchivimentCell& cell, int stage);
    engine::Routine FlyMedalAni(UIAchivimentCell& cell, int stage);
    void OnExpired(UIAchivimentCell& cell);

    UIAchivimentCell* Cell() const { return uIAchivimentCell.get(); }
    int TaskId() const { return taskId; }
    bool IsRefreshing() const { return isRrefreshing; }
    float Offset() const { return offset; }

private:
    const AchivimentOpenParams* OpenParams() const { return pageParam.As<AchivimentOpenParams>(); }
    // Calls the opener's callback once per opening.
    void NotifyOpener(bool autoClosed);

    UIMedalNewListViewHelper viewHelper;

    std::shared_ptr<UIAchivimentCell> uIAchivimentCell;
    int taskId = 0;
    float interval = 0;
    bool isRrefreshing = false;
    float offset = 0;
    bool listening = false;
    bool notified = false;
    bool expiring = false;
};

}  // namespace lexora
