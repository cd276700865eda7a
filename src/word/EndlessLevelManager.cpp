#include "word/EndlessLevelManager.h"

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"

namespace lexora {

void EndlessLevelManager::EndlessLevelFinish() {
    SetCurrentPlayLevel(0);
    if (DataManager::Player) DataManager::Player->AddEndlessLevelIndex();
}

int EndlessLevelManager::CurrentPlayLevel() const { return DataManager::Instance()->GetInt("EndlessCurrentPlayLevel", 0); }

void EndlessLevelManager::SetCurrentPlayLevel(int level) {
    DataManager::Instance()->SetInt("EndlessCurrentPlayLevel", level);
}

void EndlessLevelManager::SetNeedShowBeginPage(bool value) {
    DataManager::Instance()->SetBool("EndlessNeedShowBeginPage", value);
}

int EndlessLevelManager::CurrentThemeTextID() const {
    return DataManager::Instance()->GetInt("EndlessCurrentThemeTextID", 0);
}

bool EndlessLevelManager::NeedShowBeginPage() const {
    return DataManager::Instance()->GetBool("EndlessNeedShowBeginPage", false);
}

}  // namespace lexora
