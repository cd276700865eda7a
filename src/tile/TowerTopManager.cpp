/*
 * Tracks a climb through a tower whose shape comes from one configuration row and whose progress
 * lives in the preferences, with the collected rewards stored through DataManager. Init must run
 * first, since it builds the ascending list of reward floors and the failure allowance that the
 * other methods use. Wins and give-ups then arrive through LevelFinish and LevelFail, and the
 * reward queries compare the stored floor with the reward floors and the collected list.
 */
#include "tile/TowerTopManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Split.h"
#include "tile/TileGameManager.h"

namespace lexora {

const std::vector<const char*>& TowerTopManager::ProgressKeys() {
    static const std::vector<const char*> keys = {kCurrentFloor, kCacheFloor, kCacheFailure, kFailure, kRewardsOpened, kEntranceNumber};
    return keys;
}

void TowerTopManager::Init(int playMode) {
    std::shared_ptr<TowerTopConfig> row;
    if (DataManager* data = DataManager::CurrentInstance()) row = data->SelectConfigById<TowerTopConfig>(playMode);
    if (!row) engine::Debug::Log("TowerTopManager: no TowerTopConfig row for play mode " + std::to_string(playMode) + "; no tower");
    // Called even with a null row, because that call clears the previous mode's rewards and
    // switches the tower off. The row's values are copied, so it need not outlive the call.
    Init(row.get());
}

void TowerTopManager::Init(const TowerTopConfig* row) {
    rewardFloor.clear();
    rewards.clear();
    isConfigOpen = false;
    if (!row) return;
    backToOrigin = row->BackToOrigin == 1;
    maxFailurNumber = row->FailureNumber;
    totalLevel = row->Floor;
    int sum = 0;
    for (std::string_view part : engine::Split(row->RewardInterval, '&')) {
        const int gap = CommonMethod::TryParseInt(part);
        if (gap <= 0) {
            Log::Error("TowerTopManager: the reward interval \"" + std::string(part) + "\" is not a positive number; skipped");
            continue;
        }
        // The intervals are gaps, and their running sum gives the floors: "3&5&7" makes 3, 8 and
        // 15. Gaps of zero or less are skipped above, which keeps the list strictly rising, as
        // GetPreviousFloor and FirstPendingReward need.
        sum += gap;
        rewardFloor.push_back(sum);
    }
    const std::vector<std::string_view> parts = row->Reward.empty() ? std::vector<std::string_view>{} : engine::Split(row->Reward, '&');
    // Parts pair with floors by position. A floor beyond the last part gets no entry in rewards
    // but still counts as a reward floor.
    for (size_t i = 0; i < parts.size() && i < rewardFloor.size(); ++i) {
        rewards[rewardFloor[i]] = CommonMethod::ParsePropListString(parts[i], ',', ';');
    }
    if (parts.size() > rewardFloor.size()) Log::Error("TowerTopManager: more reward parts than reward floors; the rest is ignored");
    // A tower without a reward floor or a failure allowance cannot be played: it stays off.
    isConfigOpen = row->Status == 1 && !rewardFloor.empty() && maxFailurNumber >= 1 && totalLevel >= 1;
    if (row->Status == 1 && !isConfigOpen) Log::Error("TowerTopManager: the tower of play mode " + std::to_string(row->Id) + " is malformed; no tower");
    // With nothing stored, the count falls back to the cached one and then to the full allowance.
    // With an allowance of 3, a stored 5 becomes 3 and a stored 0 becomes 1. The inner max keeps
    // the upper bound from dropping below 1, which std::clamp requires.
    failureNumber = std::clamp(UPlayerPrefs::GetInt(kFailure, CacheFailureNumber()), 1, std::max(1, maxFailurNumber));
}

bool TowerTopManager::IsOpen() const {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // Strictly greater: with towerOpenLevel 3 the tower opens at level index 4.
    return isConfigOpen && hub && hub->CurLevelIndex() > towerOpenLevel;
}

bool TowerTopManager::IsFirst() const { return UPlayerPrefs::GetBool(kFirst, true); }

int TowerTopManager::CurrentFloor() const { return UPlayerPrefs::GetInt(kCurrentFloor, 0); }
void TowerTopManager::SetCurrentFloor(int value) { UPlayerPrefs::SetInt(kCurrentFloor, value); }
int TowerTopManager::CacheFloor() const { return UPlayerPrefs::GetInt(kCacheFloor, 0); }
void TowerTopManager::SetCacheFloor(int value) { UPlayerPrefs::SetInt(kCacheFloor, value); }
int TowerTopManager::CacheFailureNumber() const { return UPlayerPrefs::GetInt(kCacheFailure, maxFailurNumber); }
void TowerTopManager::SetCacheFailureNumber(int value) { UPlayerPrefs::SetInt(kCacheFailure, value); }

void TowerTopManager::SetFailureNumber(int value) {
    failureNumber = value;
    UPlayerPrefs::SetInt(kFailure, value);
}

std::vector<int> TowerTopManager::RewardsOpened() const {
    const std::string text = DataManager::Instance()->GetStringOrPrefs(kRewardsOpened, "");
    std::vector<int> floors;
    if (text.empty()) return floors;
    // With exceptions turned off, malformed text gives a discarded value, which fails the array
    // test below and reads as empty.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        Log::Error("TowerTopManager: TowerTop_rewardsOpened is not a list and reads as empty: " + text);
        return floors;
    }
    for (const auto& v : j) {
        if (v.is_number_integer()) floors.push_back(v.get<int>());
    }
    return floors;
}

void TowerTopManager::SetRewardsOpened(const std::vector<int>& floors) {
    DataManager::Instance()->SetString(kRewardsOpened, nlohmann::json(floors).dump());
}

int TowerTopManager::GetCanRewardCount() const {
    const std::vector<int> opened = RewardsOpened();
    const int cur = CurrentFloor();
    // With floors 3, 8 and 15, the climber on 9 and 3 already collected, the count is 1, for floor
    // 8.
    return static_cast<int>(std::count_if(rewardFloor.begin(), rewardFloor.end(), [&](int f) {
        return f <= cur && std::find(opened.begin(), opened.end(), f) == opened.end();
    }));
}

int TowerTopManager::FirstPendingReward() const {
    const std::vector<int> opened = RewardsOpened();
    const int cur = CurrentFloor();
    for (int f : rewardFloor) {
        if (f <= cur && std::find(opened.begin(), opened.end(), f) == opened.end()) return f;
    }
    return 0;
}

int TowerTopManager::GetPreviousFloor() const {
    if (backToOrigin) return 0;
    const int cur = CurrentFloor();
    int floor = 0;
    for (int f : rewardFloor) {
        // The last match wins because the floors rise: with 3, 8 and 15, floor 9 gives 8, floor 8
        // gives 8 and floor 2 gives 0.
        if (f <= cur) floor = f;
    }
    return floor;
}

void TowerTopManager::LevelFinish(int maxReachLevelIndex) {
    // The hub has already advanced, so the win that moves the reach from 3 to 4 does not climb;
    // the first floor comes with a reach of 5.
    if (!IsOpen() || IsFinish() || maxReachLevelIndex <= towerOpenLevel + 1) return;
    UPlayerPrefs::SaveBatch batch;
    SetCurrentFloor(CurrentFloor() + 1);
    // A win costs no failure, so the cached count is brought level with the live one.
    SetCacheFailureNumber(failureNumber);
}

void TowerTopManager::LevelFail() {
    if (!IsOpen() || IsFinish()) return;
    UPlayerPrefs::SaveBatch batch;
    // Must come before BackToPrevious, which tests the lowered count: an allowance of 3 goes to 2,
    // then 1, and the third give-up reaches 0 and falls.
    SetFailureNumber(failureNumber - 1);
    BackToPrevious();
}

void TowerTopManager::BackToPrevious() {
    if (failureNumber > 0) {
        // With failures left the floor stays, and the cached floor is set equal to it. A fall
        // leaves the cached floor as it was.
        SetCacheFloor(CurrentFloor());
        return;
    }
    SetFailureNumber(maxFailurNumber);
    const int floor = GetPreviousFloor();
    SetCurrentFloor(floor);
    // The entrance mark falls too. Left at 9 after a drop to 8, it would hide the balloon on the
    // climb back to 9, as ShowBalloon needs the mark to be below the floor.
    UPlayerPrefs::SetInt(kEntranceNumber, floor);
}

}  // namespace lexora
