/*
 * Shows a level number in a localised text, picking the main or the endless wording for the
 * latest, the current or the last level. Without an adapter on the object nothing is written.
 */
#include "word/UILevelText.h"

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "word/EndlessLevelManager.h"

namespace lexora {

namespace {

int EndlessCount() { return DataManager::Player ? DataManager::Player->EndlessLevelIndex : 0; }

}  // namespace

LocalizationAdapter* UILevelText::Adapter() {
    // Looked up on first use and kept; an empty handle leads to a new lookup.
    if (!levelText) levelText = GetComponent<LocalizationAdapter>();
    return levelText.Get();
}

void UILevelText::Show(int textId, int value) {
    if (LocalizationAdapter* adapter = Adapter()) adapter->SetText(textId, std::vector<engine::FormatArg>{value});
}

void UILevelText::SetLatestLevelText() {
    EndlessLevelManager* endless = EndlessLevelManager::Instance();
    if (CommonMethod::AllCommonLevelFinish() || endless->CurrentPlayLevel() != 0) {
        if (endless->NeedShowBeginPage()) {
            // While the begin page is pending, the text carries no number.
            if (LocalizationAdapter* adapter = Adapter()) adapter->SetText(kEndlessUnlockedText);
        } else {
            Show(kEndlessLevelText, EndlessCount() + 1);
        }
        return;
    }
    Show(kMainLevelText, CommonMethod::GetLatestLevelNumber());
}

void UILevelText::SetCurrentLevelText() {
    if (CommonMethod::IsPlayEndlessLevel()) {
        Show(kEndlessLevelText, EndlessCount() + 1);
    } else {
        Show(kMainLevelText, CommonMethod::GetCurrentLevelNumber());
    }
}

void UILevelText::SetLastLevelText(const LevelConfig& pLevelConfig) {
    if (CommonMethod::IsEndlessLevel(pLevelConfig.Id)) {
        // No + 1 here: the last level is one the index already counts, so with EndlessLevelIndex
        // at 4 this shows 4 where the other setters show 5.
        Show(kEndlessLevelText, EndlessCount());
    } else {
        Show(kMainLevelText, pLevelConfig.LevelId);
    }
}

void UILevelText::SetAsEmpty() {
    if (LocalizationAdapter* adapter = Adapter()) adapter->SetTextEmpty();
}

}  // namespace lexora
