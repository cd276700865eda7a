#include "word/GameSceneController.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/ArchiveUtility.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameController.h"
#include "word/LevelData.h"
#include "word/WordGameData.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

void GameSceneController::InitLevel(const LevelConfig& pLevelConfig, bool pNeedOpenMenu, int pTriggerId) {
    CurrentLevelData = std::make_shared<LevelData>(&pLevelConfig);
    triggerId = pTriggerId;
    if (pNeedOpenMenu) mUIGamePage = dynamic_cast<UiGameMenu*>(PageManager::Instance()->OpenUI(UiGameMenu::kPageName));
    const int id = CurrentLevelData->LevelID();
    const bool daily = CommonMethod::IsDailyLevel(id);
    if (!CommonMethod::IsNewMainLevel(id) && !daily && !CommonMethod::IsEndlessLevel(id)) GameController::continuousLevelNum = 0;

    MapData& map = *CurrentLevelData->MapData;
    std::optional<NormalArchiveCache> saved = ArchiveUtility::GetArchiveMapData(WordGameData::LevelState(map));
    if (saved && !map.ApplyArchieve(WordGameData::BoardOf(*saved))) saved.reset();

    StopAllRoutines();
    GamePause = false;
    IsInGameSucceed = false;
    GameController* board = mGameController.Get();
    UiGameMenu* page = mUIGamePage.Get();
    if (page) page->InitLevel(board, CurrentLevelData.get());
    if (!board) {
        Log::Error("GameSceneController.InitLevel: the game scene has no board; level " + std::to_string(id) + " is not started");
        return;
    }
    board->Init(page, saved);
    const bool useTimeLimitProps = !daily && (!saved || saved->IsFreshLevel());
    StartRoutine(PlayStartAnim(useTimeLimitProps));
}

engine::Routine GameSceneController::PlayStartAnim(bool) {
    co_await engine::EndOfFrame();
    co_await ShowInter(triggerId);
    EventDispatcher::TriggerEvent(EventKey::E_LevelStartAnimStart);
    AudioManager::Instance()->PlaySound(AudioName::level_begin);
    if (UiGameMenu* page = mUIGamePage.Get()) co_await page->PlayStartThemeAnim();
    while (GamePause) co_await engine::NextFrame();
    if (GameController* board = mGameController.Get()) co_await board->PlayStartAnim();
    if (DataManager::Player) DataManager::Player->CurrentLevelBegin();
    if (UiGameMenu* page = mUIGamePage.Get()) {
        page->PlayAnswerAni();
        page->PlayShowPropAnim();
    }
    if (UiGameMenu* page = mUIGamePage.Get()) co_await page->EndlessGiftGuide();
    EventDispatcher::TriggerEvent(EventKey::E_LevelStartAnimFinish);
}

void GameSceneController::Succeed() {
    // The won level stays on the board: reports, progress and the level-complete view are not part of
    // the game yet.
}

engine::Routine GameSceneController::ShowInter(int pTriggerId) {
    lastInterTrigger = pTriggerId;
    co_return;
}

}  // namespace lexora
