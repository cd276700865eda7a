// The return reward: when the app loses focus the manager notes the server time and schedules the
// reminder notification 101 for the earliest moment a reward could be due; when it regains focus it
// measures the absence. The home page asks it for the due row each time it opens and queues the
// reward-box page with it; the page's claim records the row here.
//
// An absence is measured only on a synchronised server clock (a device clock moved forward gives none),
// and a claim also clears the measured absence, so one absence pays one reward.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/ReturnRewardConfig.h"

namespace lexora {

class ReturnRewardManager : public Singleton<ReturnRewardManager> {
public:
    static constexpr int NotificationID = 101;
    static constexpr int kNotificationText = 70149;
    static constexpr const char* kLeaveTimestamp = "PlayerLeaveTimestamp";
    static constexpr const char* kReceivedIds = "ReceivedReturnRewardIDs";

    // Loads the rows (in table order), the taken ids and the absence; listens to focus changes.
    void Init();
    // The rows are given (tests; Init reads them from the configuration).
    void SetConfigs(std::vector<ReturnRewardConfig> rows) { mConfigs = std::move(rows); }

    // The due row: the first whose level is below the current level id, whose offline time the absence
    // reached, and which is repeatable or not yet taken. None: the absence starts again now.
    std::optional<ReturnRewardConfig> GetCanReceiveConfig();
    // Records the claim of the row: its id joins the taken ids, the absence starts again now.
    void ReceiveReward(const ReturnRewardConfig& row);
    // The shortest absence after which a row could be due; 0 when none can.
    int GetLeastReceiveTime() const;

    void OnApplicationFocus(bool hasFocus);
    void NotifyReturnReward();
    void LoadReceivedRewardIDs();
    void GetPlayerLeaveTime();

    int64_t PlayerLeaveSeconds() const { return mPlayerLeaveSeconds; }
    const std::vector<int>& ReceivedRewardIDs() const { return mReceivedRewardIDs; }
    bool IsInit() const { return isInit; }

private:
    bool Eligible(const ReturnRewardConfig& row) const;
    void RestartAbsence();

    std::vector<ReturnRewardConfig> mConfigs;
    std::vector<int> mReceivedRewardIDs;
    int64_t mPlayerLeaveSeconds = 0;
    bool isInit = false;
    bool listening_ = false;
};

}  // namespace lexora
