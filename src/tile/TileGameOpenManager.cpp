/*
 * Keeps the admitted activities in memory and in one preference text: Init reads that text as a
 * JSON list, SaveActivities writes the list back under the same key, and a change made in between
 * lives only in memory. The targeting rules do not depend on each other or on that list. The group
 * and tag rules are static functions on explicit inputs, and their instance versions pass in the
 * player's current values; the campaign rule reads the stored attribution record.
 */
#include "tile/TileGameOpenManager.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "platform/NativeBridge.h"
#include "shop/ShopApi.h"

namespace lexora {

void TileGameOpenManager::Init() {
    // A second Init rebuilds the list from the preferences instead of appending the same entries
    // again.
    tilegameActivities.clear();
    const std::string stored = UPlayerPrefs::GetString(ActivitiesKey, "");
    if (!stored.empty()) {
        // Parsing runs without exceptions: malformed text gives a discarded value, which is not an
        // array and so takes the error branch below.
        nlohmann::json list = nlohmann::json::parse(stored, nullptr, false);
        if (list.is_array()) {
            for (const nlohmann::json& item : list) {
                if (!item.is_object()) continue;
                // The catch sits inside the loop, so an entry that does not convert costs only
                // itself. The next SaveActivities writes the list without it.
                try {
                    tilegameActivities.push_back(item.get<TileGameActivityData>());
                } catch (const nlohmann::json::exception& e) {
                    Log::Error(std::string("tilegameActivities: an entry does not read (") + e.what() + ") and is left out: " + item.dump());
                }
            }
        } else {
            Log::Error("tilegameActivities is not a JSON list; it starts empty");
        }
        engine::Debug::Log("tilegameActivities:" + stored);
    }
    // The flag keeps a repeated Init from registering the listener twice, and tells OnDestroy
    // whether there is one to remove.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &TileGameOpenManager::onRecieveNewStaticData);
        listening_ = true;
    }
}

void TileGameOpenManager::OnDestroy() {
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &TileGameOpenManager::onRecieveNewStaticData);
    listening_ = false;
}

void TileGameOpenManager::onRecieveNewStaticData() { TryOpenTileGame(); }

bool TileGameOpenManager::IsTargetUserGroup(const std::string& group, int userGroup) {
    if (group == "a") return userGroup == 1;
    if (group == "b") return userGroup == 2;
    // The group number is not looked at here: a player in group 3 passes "ab" but neither "a" nor
    // "b".
    return group == "ab" || group == "ba";
}

bool TileGameOpenManager::isTargetUserGroup(const std::string& group) const {
    return IsTargetUserGroup(group, platform::NativeBridge::GetUserIDGroup());
}

bool TileGameOpenManager::IsTargetUserType(const std::string& usertype, int playerTag) {
    const std::vector<int32_t> tags = CommonMethod::TryParseListInt(usertype, ',');
    return std::find(tags.begin(), tags.end(), playerTag) != tags.end();
}

bool TileGameOpenManager::isTargetUserType(const std::string& usertype) const {
    return IsTargetUserType(usertype, ShopApi::Current().GetUserTag());
}

bool TileGameOpenManager::isTargetCampaignId(const std::string& campaignIds) const {
    if (campaignIds.empty()) {
        engine::Debug::Log("tilegameopenmanager empty config");
        return false;
    }
    // Tested before the attribution record, so it also admits an install that has none. Only the
    // whole text counts: in "9,12" the 9 is an ordinary campaign id.
    if (campaignIds == "9") return true;
    const std::vector<std::string> ids = CommonMethod::TryParseListString(campaignIds, ',');
    if (!UPlayerPrefs::HasKey(AttributionKey)) {
        engine::Debug::Log("tilegameopenmanager PrefsKey.AppsflyerCallBack empty");
        return false;
    }
    const nlohmann::json data = nlohmann::json::parse(UPlayerPrefs::GetString(AttributionKey, ""), nullptr, false);
    if (data.is_discarded() || !data.is_object() || data.empty()) {
        engine::Debug::LogWarning("tilegameopenmanager empty data");
        return false;
    }
    // A missing or null field reads as empty. A value that is not a string is turned into its JSON
    // text, so a numeric id 123 matches "123" in the list.
    auto text = [&](const char* key) {
        auto it = data.find(key);
        if (it == data.end() || it->is_null()) return std::string();
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    std::string campaign = text("campaign_id");
    if (campaign.empty()) campaign = text("campaign");
    const bool found = std::find(ids.begin(), ids.end(), campaign) != ids.end();
    engine::Debug::LogDebug("tilegameopenmanager campaignids " + campaignIds);
    engine::Debug::LogDebug("tilegameopenmanager campaignid " + campaign);
    engine::Debug::LogDebug(std::string("tilegameopenmanager campaignids.Contains(campaignid) ") + (found ? "True" : "False"));
    return found;
}

bool TileGameOpenManager::isActivitiesContainsId(int activityid) const {
    return std::any_of(tilegameActivities.begin(), tilegameActivities.end(),
                       [&](const TileGameActivityData& a) { return a.Id() == activityid; });
}

bool TileGameOpenManager::checkVersion(const std::string& version1, const std::string& version2) {
    const std::vector<std::string> a = CommonMethod::TryParseListString(version1, '.');
    const std::vector<std::string> b = CommonMethod::TryParseListString(version2, '.');
    // The whole part must be a number: for "3b" stoll stops after one of two characters, so the
    // part counts as 0. Text without digits or a number too large throws and also gives 0.
    auto part = [](const std::vector<std::string>& parts, size_t i) {
        if (i >= parts.size()) return 0LL;
        try {
            size_t used = 0;
            const long long v = std::stoll(parts[i], &used);
            return used == parts[i].size() ? v : 0LL;
        } catch (const std::exception&) {
            return 0LL;
        }
    };
    // The first differing part decides, compared as numbers: "1.10.0" against "1.9.5" is equal at
    // 1, then 10 > 9 gives true. Three equal parts fall through to true.
    for (size_t i = 0; i < 3; ++i) {
        if (part(a, i) < part(b, i)) return false;
        if (part(a, i) > part(b, i)) return true;
    }
    return true;
}

void TileGameOpenManager::SaveActivities() const {
    UPlayerPrefs::SetString(ActivitiesKey, nlohmann::json(tilegameActivities).dump());
}

}  // namespace lexora
