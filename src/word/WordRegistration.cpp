#include "word/WordRegistration.h"

#include "app/startup/StartupHooks.h"
#include "data/archive/PlayerDataHooks.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageManager.h"
#include "word/EndlessLevelManager.h"
#include "word/GameSceneController.h"
#include "word/IntertitialAdTriggerId.h"
#include "word/LevelAnalyData.h"
#include "word/WordGameData.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora {

void RegisterWord() {
    WordGameData::Install();

    StartupHooks& startup = StartupHooks::Current();
    startup.enterFirstLevel = [](const LevelConfig& row) { GameSceneController::Instance()->InitLevel(row, true, -1); };
    startup.showFocusInterstitial = [] {
        return GameSceneController::Instance()->ShowInter(static_cast<int>(IntertitialAdTriggerId::Focus));
    };

    PlayerDataHooks& player = PlayerDataHooks::Current();
    player.endlessLevelFinished = [] { EndlessLevelManager::Instance()->EndlessLevelFinish(); };
    player.endlessUnlocked = [] { EndlessLevelManager::Instance()->SetNeedShowBeginPage(true); };
    player.noMoney = [] { LevelAnalyData::Instance()->NoMoney(); };

    PageManager::succeedGuidePositions = [](const std::string& uiname) {
        UiGameSucceed* succeed = engine::FindObjectOfType<UiGameSucceed>();
        return succeed ? succeed->GetGuidePos(uiname) : engine::Vec3();
    };
}

}  // namespace lexora
