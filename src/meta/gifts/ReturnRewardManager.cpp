/*
 * Measures how long the player was away and picks the return reward that absence has earned.
 * Losing focus stores the server time and schedules a reminder; regaining focus or starting up
 * turns the stored time into seconds away. GetCanReceiveConfig compares those seconds with the
 * rows loaded by Init, and ReceiveReward records the claim and starts the absence again.
 */
#include "meta/gifts/ReturnRewardManager.h"

#include <algorithm>
#include <cstdlib>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/GameManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Application.h"
#include "meta/gifts/GiftConfigs.h"
#include "platform/LocalNotifications.h"

namespace lexora {

namespace {

// Without a player the level is 0, and Eligible then turns down each row whose level is 0 or more.
int CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

}  // namespace

void ReturnRewardManager::Init() {
    isInit = true;
    // Init can run again: the rows are cleared and reloaded, and the flag below keeps the focus
    // listener from being added twice.
    mConfigs.clear();
    if (DataManager* data = DataManager::CurrentInstance()) {
        for (const auto& row : data->SelectConfigArrayT<gifts::ReturnRewardConfig>({"Id"}, {">"}, {Value(0)}, {})) {
            if (row) mConfigs.push_back(row->ToPlain());
        }
    }
    LoadReceivedRewardIDs();
    GetPlayerLeaveTime();
    if (!listening_) EventDispatcher::AddEventListener(EventKey::E_ApplicationFocus, this, &ReturnRewardManager::OnApplicationFocus);
    listening_ = true;
}

void ReturnRewardManager::LoadReceivedRewardIDs() {
    mReceivedRewardIDs.clear();
    DataManager* data = DataManager::CurrentInstance();
    const std::string text = data ? data->GetString(kReceivedIds, "") : "";
    if (!text.empty()) mReceivedRewardIDs = CommonMethod::TryParseListInt(text, '&');
}

void ReturnRewardManager::GetPlayerLeaveTime() {
    mPlayerLeaveSeconds = 0;
    // Only the server's clock measures an absence: before it is known the device's clock would stand in.
    if (!TimeUtils::ServerTimeSyncSuccess()) return;
    DataManager* data = DataManager::CurrentInstance();
    const std::string text = data ? data->GetString(kLeaveTimestamp, "") : "";
    if (text.empty()) return;
    char* end = nullptr;
    const long long start = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a positive number. A stored 1700000000 read at 1700003600 gives 3600
    // seconds away; a start later than now is held at 0.
    if (end == text.c_str() || *end != '\0' || start <= 0) return;
    mPlayerLeaveSeconds = std::max<int64_t>(0, GameManager::ServerSeconds() - start);
}

void ReturnRewardManager::OnApplicationFocus(bool hasFocus) {
    if (!isInit) return;
    if (hasFocus) {
        platform::LocalNotifications::Cancel(NotificationID);
        GetPlayerLeaveTime();
        return;
    }
    if (TimeUtils::ServerTimeSyncSuccess()) {
        if (DataManager* data = DataManager::CurrentInstance()) data->SetString(kLeaveTimestamp, std::to_string(GameManager::ServerSeconds()));
    }
    // The reminder is a delay counted from now, so it is scheduled even when the server time is
    // unknown and no leave time was stored.
    NotifyReturnReward();
}

bool ReturnRewardManager::Eligible(const ReturnRewardConfig& row) const {
    // The player must be past the row's level: a row for level 10 opens at 11.
    if (row.level >= CurrentLevel()) return false;
    return row.claimRepeat || std::find(mReceivedRewardIDs.begin(), mReceivedRewardIDs.end(), row.Id) == mReceivedRewardIDs.end();
}

int ReturnRewardManager::GetLeastReceiveTime() const {
    int least = 0;
    for (const ReturnRewardConfig& row : mConfigs) {
        if (!Eligible(row)) continue;
        // Zero stands for nothing found yet. Offline times of 7200, 3600 and 5400 give 7200, then
        // 3600, which the last does not replace.
        if (least != 0 && least <= row.offlineTime) continue;
        least = row.offlineTime;
    }
    return least;
}

void ReturnRewardManager::NotifyReturnReward() {
    const int least = GetLeastReceiveTime();
    if (least <= 0) return;
    platform::LocalNotifications::Schedule(least, NotificationID, engine::Application::ProductName(),
                                           LocalLanguage::Instance()->Item(kNotificationText), platform::NotifyID::Normal);
}

void ReturnRewardManager::RestartAbsence() {
    if (TimeUtils::ServerTimeSyncSuccess()) {
        if (DataManager* data = DataManager::CurrentInstance()) data->SetString(kLeaveTimestamp, std::to_string(GameManager::ServerSeconds()));
    }
    // The seconds are cleared even without a server time; the stored leave time then stays as it
    // was.
    mPlayerLeaveSeconds = 0;
}

std::optional<ReturnRewardConfig> ReturnRewardManager::GetCanReceiveConfig() {
    for (const ReturnRewardConfig& row : mConfigs) {
        // The first fitting row in load order wins, even if a later one asks for a longer absence.
        if (Eligible(row) && mPlayerLeaveSeconds >= row.offlineTime) return row;
    }
    RestartAbsence();
    return std::nullopt;
}

void ReturnRewardManager::ReceiveReward(const ReturnRewardConfig& row) {
    mReceivedRewardIDs.push_back(row.Id);
    std::string text;
    // Ids 3 and 7 are stored as "3&7", the form LoadReceivedRewardIDs splits again at the next
    // start.
    for (size_t i = 0; i < mReceivedRewardIDs.size(); ++i) text += (i ? "&" : "") + std::to_string(mReceivedRewardIDs[i]);
    if (DataManager* data = DataManager::CurrentInstance()) data->SetString(kReceivedIds, text);
    // The claim ends the absence it paid for: the running app does not pay it again.
    RestartAbsence();
}

}  // namespace lexora
