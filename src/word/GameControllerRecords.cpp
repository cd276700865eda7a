// The records the board keeps across leaving and re-entering the current main or endless level: the
// combos, the wrong-word count and the words found.
#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Split.h"
#include "word/GameController.h"
#include "word/WordText.h"

namespace lexora {

namespace {

constexpr const char* kComboInfo = "lastComboInfo";
constexpr const char* kMaxCombo = "maxCombo";
constexpr const char* kWrongTimes = "MaxNormalLevelWrongTimes";
constexpr const char* kDailyWrongTimes = "DailyLevelWrongTimesInfo";
constexpr const char* kFoundWords = "NormalArchiveProgressBackUp";

}  // namespace

void GameController::addRecordComboInfo() {
    if (continueTime > 0 && CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        std::string combos = UPlayerPrefs::GetString(kComboInfo, "");
        if (!combos.empty()) combos += '_';
        combos += std::to_string(continueTime);
        UPlayerPrefs::SetString(kComboInfo, combos);
        MaxContinueTime = std::max(UPlayerPrefs::GetInt(kMaxCombo), continueTime);
        UPlayerPrefs::SetInt(kMaxCombo, MaxContinueTime);
    }
    continueTime = 0;
}

void GameController::OnUseProp(int, int) {
    ++usePropTimesTotal;
    shakeTimerBeginTime = GameManager::ServerTime();
}

void GameController::LoadMaxLevelWrongTimes() {
    persistentWrongTimes = 0;
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) persistentWrongTimes = UPlayerPrefs::GetInt(kWrongTimes, 0);
}

void GameController::ClearWrongTimesPersistent() {
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        UPlayerPrefs::SetInt(kWrongTimes, 0);
    } else if (CommonMethod::IsPlayDailyLevel()) {
        UPlayerPrefs::SetString(kDailyWrongTimes, "");
    }
}

void GameController::LoadFoundWordsInMaxNormalLevel() {
    maxLevelfoundWordsUntilGotoPrevousLevel.clear();
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel()) return;
    const std::string stored = UPlayerPrefs::GetString(kFoundWords, "");
    for (std::string_view word : engine::Split(stored, pattern[0])) {
        if (!word.empty()) maxLevelfoundWordsUntilGotoPrevousLevel.emplace(word);
    }
}

void GameController::SaveFoundWordsInMaxNormalLevel(const std::string& word) {
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel()) return;
    if (!maxLevelfoundWordsUntilGotoPrevousLevel.insert(word).second) return;
    std::vector<std::string> words(maxLevelfoundWordsUntilGotoPrevousLevel.begin(), maxLevelfoundWordsUntilGotoPrevousLevel.end());
    UPlayerPrefs::SetString(kFoundWords, wordtext::Join(words, pattern[0]));
}

void GameController::ClearFoundWordsCache() {
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel()) return;
    maxLevelfoundWordsUntilGotoPrevousLevel.clear();
    UPlayerPrefs::SetString(kFoundWords, "");
}

bool GameController::IsAlreadyFoundWordInMaxNormalLevel(const std::string& word) const {
    return CommonMethod::IsPlayNewMainLevelOrMasterLevel() && maxLevelfoundWordsUntilGotoPrevousLevel.count(word) != 0;
}

int GameController::CheckHitCocoon(const CellList& InAnswerCells) {
    int sum = 0;
    for (const Cell* cell : InAnswerCells) {
        if (cell && cell->Cocoon >= 0) sum += cell->Cocoon;
    }
    return sum;
}

}  // namespace lexora
