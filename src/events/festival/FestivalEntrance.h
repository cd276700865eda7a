// The festival entrance on a host page (the home page's node handed to FestivalApi::RefreshEntrance):
// the time left, a red badge counting what the player can act on (finished festival tasks to claim, a
// check-in reward to take, the spins the held tokens pay for), a bar of the festival task closest to
// completion that runs when that task advanced since it was last shown, and the press that enters the
// festival. The component is added to the host's node the first time it is refreshed; its look is made
// from the entrance's template under that node.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;
class AnimatedSlider;

class FestivalEntrance : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/BingoGame/FestivalEntrance";
    static constexpr const char* kViewName = "FestivalEntranceView";
    // The entrance on that node, made on first use.
    static FestivalEntrance* On(engine::GameObject* node);
    // The badge's count: finished unclaimed tasks + 1 for a check-in + floor(tokens / spin price).
    static int BadgeCount(int finishedTasks, bool checkIn, int tokens, int tokenConsume);
    static std::string BadgeText(int count) { return count > 99 ? "99+" : std::to_string(count); }

    void Refresh();
    void RefreshCountdown();
    void SetRedPointCount();
    void SetSliderProgress();
    // Runs the bar to the chosen task's score, raises the badge when that task has just finished and
    // marks the tasks shown.
    engine::Routine AnimSlider();
    void OnClick();
    int cacheRedPointNum = 0;
    int target = 0;
    int total = 0;

    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::Text> redPointCount;
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::GameObject> lightEffect;
    engine::Handle<engine::Animator> anim;

private:
    void Build();
    void ShowBadge(bool shown);

    LEXORA_FIELDS(FestivalEntrance, timeCountDown, redPointCount);
};

}  // namespace lexora
