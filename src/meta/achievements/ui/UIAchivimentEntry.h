// The medal mission button of the home page, the top bar and the level-complete view: the newest timed
// mission's medal, its progress in percent, the time left, and a red point with a medal or chest glow
// while a reward waits. Progress events shake or pulse it. A tap opens the medal mission list (or, in the
// summary variant, shows the mission's description in a bubble).
//
// The entry listens to the manager's task events only while it is enabled; UIMedalEntryController, on the
// entry's parent, refreshes it on the manager's start and shut-down even while the entry is switched
// off. Refreshes requested in one frame collapse into one, run on the next frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class AnimatedText;
class ProgressEvent;

enum class GoToPage { UI_ACHIVIMENT = 0, UI_ACHIVIMENT_SUMMARY = 1 };

class UIAchivimentEntry : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Medal/UIAchivimentEntry";
    static constexpr const char* kViewName = "AchivimentEntry";

    // The entry of a host node: the one made under it before, or a new one from the template (the host's
    // placeholder label hides); none without a host or a template.
    static UIAchivimentEntry* On(engine::GameObject* host);
    // The entry under a host, none when it was never made.
    static UIAchivimentEntry* Find(engine::GameObject* host);

    // Set in the template.
    bool isShowTime = true;
    int gotoPage = static_cast<int>(GoToPage::UI_ACHIVIMENT);
    engine::Vec3 offset;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Hides the mission and shows it again on the next frame when one is due; the id is not used.
    void RefreshAchiviment(int32_t achivimentId);
    void EnableCompleteFlag(bool enable);
    void UpdateProgress(int value, bool isAni);
    void TrigerProgress(const ProgressEvent& e);
    void UpdateAchivimentCountDown();
    void OnClickAchiviment();

    int CurShowMissionId() const { return curShowMissionId; }
    bool MissionShown() const;
    bool RedPointShown() const;
    bool ChestGlow() const;
    int ShownPercent() const { return shownPercent; }
    // Refreshes run so far (one per frame at most, whatever the number of requests).
    int RefreshRuns() const { return refreshRuns; }

private:
    engine::Routine DoRefreshAchiviment();
    void DoRefreshNow();
    void Listen(bool on);
    void OnTaskEvent(int32_t id) { RefreshAchiviment(id); }
    void OnCompleteEvent(int32_t id, std::string) { RefreshAchiviment(id); }
    void OnSyncSuccess() { RefreshAchiviment(-1); }

    engine::Handle<engine::GameObject> achivimentRoot, achivimentBtn, achivimentRedPoint, achivimentMedalIcon, achivimentTimerRoot;
    engine::Handle<engine::GameObject> giftTipBtn, medalEffect, chestEffect;
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<AnimatedText> progressText;
    engine::Handle<engine::Text> achivimentTimeText;
    engine::Handle<engine::Animator> animator;
    engine::Tween tweenAnimation;
    engine::RoutineHandle refreshRoutine, temp;
    int updateCount = 0;
    int curShowMissionId = -1;
    int shownPercent = 0;
    int refreshRuns = 0;
    bool listening = false;
    bool pendingRefresh = false;
    bool built = false;

    LEXORA_FIELDS(UIAchivimentEntry, isShowTime, gotoPage, offset);
};

// Refreshes its entry when the achievement manager starts or shuts down, also while the entry is off.
class UIMedalEntryController : public engine::Component {
public:
    void SetEntry(UIAchivimentEntry* e) { entry = engine::Handle<UIAchivimentEntry>(e); }
    void SetAchievementState();
    UIAchivimentEntry* Entry() const { return entry.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    engine::Handle<UIAchivimentEntry> entry;
    bool listening = false;
};

}  // namespace lexora
