// The owner of the word level in play on the game scene: builds a level from its configuration row,
// opens the play page, applies the saved progress, sets the board up and runs the level's start; when
// the board reports the level won it runs the success task (waits for the last answer's display,
// reports the pass, advances the player, clears the in-level saves) and hands over to the play page's
// win sequence. Sits on the game root template "UI/Root/Root" with the board under it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace lexora {

class GameController;
class LevelConfig;
class LevelData;
class UiGameMenu;

class GameSceneController : public MonoSingleton<GameSceneController> {
public:
    static constexpr int kTriggerNever = -1;
    static constexpr int kTutorialEndLevel = 40019;
    // The success task waits this long at most for the last answer's display and for the butterfly
    // rewards before it goes on (a display that never reports would keep the input locked).
    static constexpr float kSucceedWaitLimit = 10.0f;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override { mFocus = hasFocus; }

    // Starts the level of the row: a new level record, the play page opened when asked (else the page in
    // use is kept), the valid saved progress and collectibles applied, the page and the board set up,
    // the start run.
    void InitLevel(const LevelConfig& pLevelConfig, bool pNeedOpenMenu, int triggerId) { InitLevel(&pLevelConfig, pNeedOpenMenu, triggerId); }
    // The same for a row that may be missing (level 40000 is played then).
    void InitLevel(const LevelConfig* pLevelConfig, bool pNeedOpenMenu, int triggerId);
    // The board has won the level (after FinishLevel): the success task starts.
    void Succeed();
    // Ends the wait for the last answer's display.
    void AnswerShowIsFinished() { mWaitForAnswerShow = false; }
    // E_AnswerFlyAndShowFinish: the display of the last answer ends the wait.
    void OnAnswerShowFinish(const std::string& pAnswer, bool pAllAnswerFound);
    // Shows an interstitial for the trigger when the advert rules allow and waits while it has the
    // focus; ends at once when none starts.
    engine::Routine ShowInter(int triggerId);
    // The level's start: the interstitial, the title, the board's rows, the play page's start and the
    // start-of-level offers.
    engine::Routine PlayStartAnim(bool pNeedUseTimeLimitProp);
    engine::Routine SucceedTask();
    // The "LevelPass" row of a new main, endless or daily level.
    void PutLevelPassBq();
    // At a gift-bearing win (a chapter's last level, every tenth endless level): the gift it earns is
    // written to the reward record, inside the win's archive transaction.
    void RecordOwedGift();
    // The trigger of an interstitial at a level's entry or pass under the advert rules in use.
    static int EnterLevelTrigger();
    static int LevelPassTrigger();

    GameController* GetGameController() const { return mGameController.Get(); }
    UiGameMenu* GamePage() const { return mUIGamePage.Get(); }

    // Set on the template.
    engine::Handle<GameController> mGameController;
    engine::AnimationCurve CellShuffleAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    std::shared_ptr<LevelData> CurrentLevelData;
    bool GamePause = false;
    bool IsInGameSucceed = false;
    bool IsInGameMenu = false;
    bool IsInShop = false;
    bool IsInTheme = false;
    bool IsClickChest = false;
    bool IsFlyingBee = false;
    bool isPlayNewMainLevel = false;
    bool mFocus = true;
    int triggerId = kTriggerNever;
    bool mWaitForAnswerShow = false;
    // The play page in use.
    engine::Handle<UiGameMenu> mUIGamePage;
    // From the controller's creation to its destruction.
    static inline bool isLoad = false;

private:
    // Waits a frame at a time while the condition holds, at most kSucceedWaitLimit seconds (the
    // condition is the caller's and must outlive the wait).
    engine::Routine WaitAtMost(const char* what, const std::function<bool()>& waiting);
};

}  // namespace lexora
