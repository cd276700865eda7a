// The records the board keeps across leaving and re-entering the current main or endless level: the
// combos, the wrong-word count and the words found.
#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Split.h"
#include "meta/daily/DailyApi.h"
#include "word/GameController.h"
#include "app/helpers/WordText.h"

namespace lexora {

namespace {

// The day of the daily level in play (today on the server clock while the daily levels do not say).
engine::DateTime DailyPlayDate() { return DailyApi::Current().PlayDate().value_or(GameManager::ServerTime()).Date(); }

constexpr const char* kComboInfo = "lastComboInfo";
constexpr const char* kMaxCombo = "maxCombo";
constexpr const char* kWrongTimes = "MaxNormalLevelWrongTimes";
constexpr const char* kDailyWrongTimes = "DailyLevelWrongTimesInfo";
constexpr const char* kFoundWords = "NormalArchiveProgressBackUp";
constexpr const char* kDailyDateFormat = "yyyy-MM-dd";

}  // namespace

// Closes the running combo: its length is appended to the stored list and the stored maximum is
// raised if needed. After a stored "3", a combo of 5 gives "3_5". On other kinds of level nothing
// is stored, but the combo still goes back to 0.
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
    // Using a prop counts as activity, so the shake reminder starts its wait again from now.
    shakeTimerBeginTime = GameManager::ServerTime();
    RefreshShakeTime();
}

// Reads the wrong-word count for the kind of level in play. Main and endless levels store a plain
// number, a daily level stores its date and count as one string, and any other level starts at 0.
void GameController::LoadMaxLevelWrongTimes() {
    persistentWrongTimes = 0;
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        persistentWrongTimes = UPlayerPrefs::GetInt(kWrongTimes, 0);
        return;
    }
    if (!CommonMethod::IsPlayDailyLevel()) return;
    const std::string stored = UPlayerPrefs::GetString(kDailyWrongTimes, "");
    if (stored.empty()) return;
    std::vector<std::string_view> parts = engine::Split(stored, pattern[0]);
    // Empty parts are dropped so that the date is always parts[0] and the count parts[1], whatever
    // stray separators the string holds.
    std::erase_if(parts, [](std::string_view part) { return part.empty(); });
    // A record of another day, or one whose date does not read (1970), is not this daily level's.
    if (parts.empty() || CommonMethod::TryParseDateTime(parts[0], kDailyDateFormat).Date() != DailyPlayDate()) {
        UPlayerPrefs::SetString(kDailyWrongTimes, "");
        return;
    }
    // A record holding only the date leaves the count at 0, and a negative number is raised to 0.
    if (parts.size() > 1) persistentWrongTimes = std::max(0, CommonMethod::TryParseInt(parts[1]));
}

void GameController::SaveDailyWrongTimes() {
    // The date, then pattern, then the count: LoadMaxLevelWrongTimes reads them in this order and
    // with the same date format, so both must change together.
    UPlayerPrefs::SetString(kDailyWrongTimes, CommonMethod::DateTimeToString(DailyPlayDate(), kDailyDateFormat) +
                                                  pattern + std::to_string(persistentWrongTimes));
}

// Resets only the stored record of the current kind of level; persistentWrongTimes keeps its
// value.
void GameController::ClearWrongTimesPersistent() {
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        UPlayerPrefs::SetInt(kWrongTimes, 0);
    } else if (CommonMethod::IsPlayDailyLevel()) {
        UPlayerPrefs::SetString(kDailyWrongTimes, "");
    }
}

void GameController::LoadFoundWordsInMaxNormalLevel() {
    // Cleared before the level check, so words of a main level do not linger in memory when
    // another kind of level is loaded.
    maxLevelfoundWordsUntilGotoPrevousLevel.clear();
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel()) return;
    const std::string stored = UPlayerPrefs::GetString(kFoundWords, "");
    for (std::string_view word : engine::Split(stored, pattern[0])) {
        if (!word.empty()) maxLevelfoundWordsUntilGotoPrevousLevel.emplace(word);
    }
}

void GameController::SaveFoundWordsInMaxNormalLevel(const std::string& word) {
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel()) return;
    // A word already in the set ends here, which spares rewriting the stored string. A new word
    // causes the whole set to be joined and stored again.
    if (!maxLevelfoundWordsUntilGotoPrevousLevel.insert(word).second) return;
    std::vector<std::string> words(maxLevelfoundWordsUntilGotoPrevousLevel.begin(), maxLevelfoundWordsUntilGotoPrevousLevel.end());
    UPlayerPrefs::SetString(kFoundWords, wordtext::Join(words, pattern[0]));
}

// Memory and stored string are emptied together; otherwise the next load would bring the old words
// back.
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
        // Negative cocoon values are left out so that they cannot lower the sum. The list may hold
        // null cells.
        if (cell && cell->Cocoon >= 0) sum += cell->Cocoon;
    }
    return sum;
}

}  // namespace lexora
