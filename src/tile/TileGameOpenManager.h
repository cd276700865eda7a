// A gate for opening the tile activity to a targeted audience: the list of activities the player was
// admitted to, and the rules that decide whether a configured opening applies to this player (user
// group, player tag, attribution campaign, app version). Nothing opens the activity through it yet:
// the weekly activity opens through the activity scheduler, and its own trigger does nothing.
#pragma once

#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "tile/TileGameActivityData.h"

namespace lexora {

class TileGameOpenManager : public MonoSingleton<TileGameOpenManager> {
public:
    static constexpr const char* ActivitiesKey = "TileGameOpeningActivityDatas";
    static constexpr const char* AttributionKey = "AppsflyerCallBack";

    // Reads the admitted activities and listens for newly loaded configuration databases.
    void Init();
    void OnDestroy() override;
    void onRecieveNewStaticData();
    void TryOpenTileGame() {}

    // "a": group 1, "b": group 2, "ab" or "ba": everyone; any other text (also "A"): nobody.
    bool isTargetUserGroup(const std::string& group) const;
    // Whether the ","-separated tag list holds the player's current tag.
    bool isTargetUserType(const std::string& usertype) const;
    // "9": every campaign; else whether the ","-separated list holds the install's campaign (its
    // "campaign_id", or "campaign" when that is empty), compared as exact text.
    bool isTargetCampaignId(const std::string& campaignIds) const;
    bool isActivitiesContainsId(int activityid) const;
    // Whether version1 is at least version2, by their first three "."-separated numbers (later parts
    // are ignored; a missing or non-numeric part counts as 0).
    static bool checkVersion(const std::string& version1, const std::string& version2);
    void SaveActivities() const;

    // The rules on explicit inputs.
    static bool IsTargetUserGroup(const std::string& group, int userGroup);
    static bool IsTargetUserType(const std::string& usertype, int playerTag);

    std::vector<TileGameActivityData> tilegameActivities;

private:
    bool listening_ = false;
};

}  // namespace lexora
