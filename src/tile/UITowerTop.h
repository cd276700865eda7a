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

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class InputLockGuard;
class Popup;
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

    LEXORA_FIELDS(Balloon, anim);
};

class UITowerTop : public PageBase, public engine::IPointerDownHandler {
public:
    static constexpr const char* kPageName = "UITowerTop";
    static constexpr const char* kRulePage = "UITowerTopRule";
    // The balloon's height on floor 0.
    static constexpr float kRestHeight = 300;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    // A press anywhere but on a gift hides the reward bubbles (not during the introduction).
    void OnPointerDown(engine::PointerEventData& e) override;

    // The horizontal offset of a gift's reward bubble: its own place up to four items, then drawn
    // leftwards by 50 an item.
    static float BubbleOffset(size_t items) { return items < 5 ? 0 : 200 - 50 * static_cast<float>(items); }
    // The per-floor lists the reward page of an all-at-once hand-out gets: medals and themes with a
    // theme row left out (the total list shows them).
    static std::map<int, std::vector<PropLocalData>> PerFloorShown(std::map<int, std::vector<PropLocalData>> floors);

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
        // The all-at-once hand-out: the merged list and the per-floor lists given to the reward page.
        std::vector<PropLocalData> total;
        std::map<int, std::vector<PropLocalData>> perFloor;
    };
    Visit lastVisit;
    bool isFirstAni = false;
    int treeSegments = 0;
    std::vector<engine::GameObject*> floorList;
    std::map<int, engine::Handle<engine::Animator>> giftAnim;
    // The gifts' reward bubbles, by floor.
    std::map<int, engine::Handle<Popup>> popups;

private:
    engine::Routine BalloonMove(std::shared_ptr<InputLockGuard> lock);
    engine::Routine DelayCheckReward(std::shared_ptr<InputLockGuard> lock);
    engine::Routine CheckGetIsAllReward();
    engine::Routine FirstVisit();
    void CreateCloud();
    void Build();
    void ScrollTo(float value, float duration);
    void ShowAllBubbles();

    std::vector<engine::GameObject*> built_;

    LEXORA_FIELDS(UITowerTop, helpBtn, closeBtn, startBtn, startBtnGroup, timeCountDown, mapScrollRect, treeNode,
                  treeRoot, floorNode, floorRoot, gift, root, cloudRoot, balloon, clouds, startHeight, nodeInterval,
                  treeHeight, floorDefaultCenterX, branch);
};

// A floor node with its own reward preview: the number, the reward look of a reward floor, the
// checkpoint mark and a bubble of the floor's rewards that its button toggles. The tower page builds its
// floors from plain templates; this is the floor node's whole contract, for templates that carry one.
class TreeNode : public engine::Component {
public:
    void Init(int level);
    // The floor text's position in the given object's local space.
    engine::Vec3 GetPos(engine::GameObject* space) const;
    // The floor text's position as a local point of the rectangle, through the main camera.
    engine::Vec2 GetAnchorPos(engine::RectTransform* rect) const;
    void SetReward();
    void ShowCheckPoint();
    void PreviewRewards();

    engine::Handle<engine::GameObject> normalImage, rewardImage, checkPoint;
    engine::Handle<engine::Text> floor;
    engine::Handle<Popup> popup;
    engine::Handle<engine::RectTransform> rect;
    engine::Handle<engine::Button> rewardBtn;
    int level = 0;

    LEXORA_FIELDS(TreeNode, normalImage, rewardImage, floor, checkPoint, popup, rect, rewardBtn);
};

}  // namespace lexora
