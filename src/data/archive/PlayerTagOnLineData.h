// The player-segment settings: when a player moves from the high-purchase segment to the campaign
// segment and from there to the free segment, and the pay-tag bands in US dollars. Kept nowhere but
// optionally read from the player preference "PlayerTagOnLineData" as JSON; defaults otherwise.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "data/records/OrderedMap.h"

namespace lexora {

class PlayerTagOnLineData {
public:
    static constexpr const char* kPrefsKey = "PlayerTagOnLineData";

    // Levels played and days since install after which a non-paying player leaves a segment.
    std::string HighiapToCampaign = "level:70;installDays:3";
    std::string CampaignToFreeCondition = "level:120;installDays:7";
    // Pay-tag bands "name:low,high" joined by ';' (amounts in US dollars).
    std::string BusinessTags =
        "pay_low:0,15;pay_mid:15,40;pay_high:40,100;pay_superhigh:100,200;pay_huge:200,300;pay_superhuge:300,99999";

    // The bands parsed from BusinessTags by the latest SubVipLevel, in the order they were written;
    // shared by all instances.
    static inline OrderedMap<std::string, std::array<int, 2>> userPayTags;

    // The stored settings when the preference holds a JSON object of this class (members it lacks keep
    // their defaults), else the defaults; malformed JSON is logged. The bands are built in both cases.
    static PlayerTagOnLineData Load();
    // Would deliver the settings of the online configuration; there is none, so the callback is never
    // called.
    static void LoadOnLineData(const std::function<void(PlayerTagOnLineData)>& callBack);
    // Rebuilds userPayTags from BusinessTags; items not of the form "name:low,high" are skipped.
    void SubVipLevel() const;

    // [levels played, days since install] of HighiapToCampaign and of CampaignToFreeCondition; a number
    // that does not parse gives 0.
    std::array<int, 2> GetHighiapToCampaighConfig() const { return Condition(HighiapToCampaign); }
    std::array<int, 2> GetCampaignToFreeConfig() const { return Condition(CampaignToFreeCondition); }
    // The first band with low x 100 < usdCnet <= high x 100; none logs "Unknown VIPPlayer Level:{0}" as
    // an exception and gives "pay_low".
    static std::string GetVipPlayerTag(int usdCnet);

private:
    static std::array<int, 2> Condition(const std::string& text);
};

// A holder of online business data; nothing in the game fills or reads it.
class PlayerBusinessOnlineData {
public:
    std::any data;
};

void to_json(nlohmann::ordered_json& j, const PlayerTagOnLineData& d);
// Throws when j is not an object or a member is neither a text nor null.
void from_json(const nlohmann::ordered_json& j, PlayerTagOnLineData& d);

}  // namespace lexora
