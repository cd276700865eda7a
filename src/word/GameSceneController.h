// The owner of the word level in play on the game scene: builds a level from its configuration row,
// opens the play page, applies the saved progress, sets the board up and runs the level's start.
// Sits on the game root template "UI/Root/Root" with the board under it.
//
// The level start runs the board's part of it: the title of the play page, the board's start animation,
// the page's answer list, prop bar and endless-gift guide, and the level-start events. The level-complete flow after a won level, the level-start interstitial
// and the collectibles of the running events are not part of the game yet.
#pragma once

#include <memory>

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

    // Starts the level of the row: a new level record, the play page opened when asked (else the page in
    // use is kept), the valid saved progress applied, the page and the board set up, the start run.
    void InitLevel(const LevelConfig& pLevelConfig, bool pNeedOpenMenu, int triggerId);
    // The board has won the level (after FinishLevel).
    void Succeed();
    // Ends the wait for the last answer's display.
    void AnswerShowIsFinished() { mWaitForAnswerShow = false; }
    // A routine that shows an interstitial for the trigger when the advert rules allow; it ends at once
    // while adverts are not built.
    engine::Routine ShowInter(int triggerId);
    // The level's start: the page's title, the board's rows, the level-start events.
    engine::Routine PlayStartAnim(bool pNeedUseTimeLimitProp);

    GameController* GetGameController() const { return mGameController.Get(); }
    UiGameMenu* GamePage() const { return mUIGamePage.Get(); }

    // Set on the template.
    engine::Handle<GameController> mGameController;
    engine::AnimationCurve CellShuffleAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    std::shared_ptr<LevelData> CurrentLevelData;
    bool GamePause = false;
    bool IsInGameSucceed = false;
    bool IsInGameMenu = false;
    bool IsFlyingBee = false;
    bool isPlayNewMainLevel = false;
    int triggerId = kTriggerNever;
    int lastInterTrigger = 0;
    bool mWaitForAnswerShow = false;
    // The play page in use.
    engine::Handle<UiGameMenu> mUIGamePage;
};

}  // namespace lexora
