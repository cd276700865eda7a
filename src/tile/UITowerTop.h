// The tower page "UITowerTop": the tower climb as a tall picture of tree segments, numbered floors, gift
// boxes on the reward floors and the balloon that carries the climber. Each visit animates what changed
// since the last one (climbed floors, spent failures, a fall), then hands out the first reward that
// became due, and offers the start button that enters the current level.
//
// A reward is granted in the step that marks it collected, so an end of the game on the reward page
// neither loses it nor pays it twice; the reward page only shows it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class ScrollRect;
}  // namespace engine

namespace lexora {

class InputLockGuard;
class UICountDown;

// The balloon picture: how many balloons are drawn and how many of them are burst.
class Balloon : public engine::Component {
public:
    void SetCount(int pFailureNumber, int pCacheNumber);
    // Three whole balloons, whatever the allowance: kept as the design draws it.
    void ReOpen();

    engine::Handle<engine::Animator> anim;
    int number = 0;
    int breakNumber = 0;
};

class UITowerTop : public PageBase {
public:
    static constexpr const char* kPageName = "UITowerTop";
    static constexpr const char* kRulePage = "UITowerTopRule";
    // The balloon's height on floor 0.
    static constexpr float kRestHeight = 300;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;

    // The floor's place in the content, and the scroll position (0..1) that centres it.
    float FloorHeight(int floor) const;
    float ContentHeight() const;
    float GetScrollValue(int floor) const;
    void SetBtnIsShow(bool shown);
    bool CheckReward() const;

    // Set on the template.
    engine::Handle<engine::Button> helpBtn, closeBtn, startBtn;
    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::ScrollRect> mapScrollRect;
    engine::Handle<engine::GameObject> treeNode, treeRoot, branch, floorNode, floorRoot, gift, root, cloudRoot;
    engine::Handle<Balloon> balloon;
    engine::Handle<engine::CanvasGroup> startBtnGroup;
    std::vector<engine::Handle<engine::GameObject>> clouds;
    float startHeight = 500;
    float nodeInterval = 295;
    float treeHeight = 1280;
    float floorDefaultCenterX = 0;

    // What the visit did, for the checks of its animation.
    struct Visit {
        bool moved = false;
        bool fell = false;
        int handedFloor = 0;
        float scrollTo = 0;
    };
    Visit lastVisit;
    bool isFirstAni = false;
    int treeSegments = 0;
    std::vector<engine::GameObject*> floorList;
    std::map<int, engine::Handle<engine::Animator>> giftAnim;

private:
    engine::Routine BalloonMove(std::shared_ptr<InputLockGuard> lock);
    engine::Routine DelayCheckReward(std::shared_ptr<InputLockGuard> lock);
    engine::Routine CheckGetIsAllReward();
    engine::Routine FirstVisit();
    void CreateCloud();
    void Build();
    void ScrollTo(float value, float duration);
};

}  // namespace lexora
