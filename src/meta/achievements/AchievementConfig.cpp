/*
 * Turns an achievement's configuration into one line of readable text, a label and a value for
 * each listed field. Values are neither quoted nor escaped, so a comma inside one looks like a
 * separator and the text cannot be reliably parsed back.
 */
#include "meta/achievements/AchievementConfig.h"

#include <string>

namespace lexora {

std::string AchievementConfig::ToString() const {
    std::string s = "AchievementConfig : Id = " + std::to_string(Id);
    // Puts the separator before each field, which is why Id is written first without it: Id 7 and
    // startTime "a" give "AchievementConfig : Id = 7, startTime = a".
    auto add = [&s](const char* name, const std::string& value) { s += std::string(", ") + name + " = " + value; };
    add("startTime", startTime);
    // Text fields go in as they are; an empty one still leaves its label, as in ", endTime = ".
    add("endTime", endTime);
    add("duration", duration);
    add("missionType", std::to_string(missionType));
    add("missionTitle", missionTitle);
    add("missionDescription", missionDescription);
    add("BadgeReward", std::to_string(BadgeReward));
    add("keyReward", std::to_string(keyReward));
    add("PropReward", PropReward);
    add("BadgeAmount", BadgeAmount);
    add("ProcessScales", ProcessScales);
    add("VisiableRule", std::to_string(VisiableRule));
    add("bonusValid", std::to_string(bonusValid));
    add("loginDays", loginDays);
    add("initialLetter", initialLetter);
    add("includeLetter", includeLetter);
    add("lenthWord", lenthWord);
    add("dailyInterval", dailyInterval);
    add("reverseWord", reverseWord);
    add("horizonWord", horizonWord);
    add("bonusWord", bonusWord);
    add("valideWord", valideWord);
    add("zeroFault", zeroFault);
    add("usedHint", usedHint);
    add("tournamentRank", tournamentRank);
    add("tournamentScore", tournamentScore);
    add("newLevel", newLevel);
    add("BonusLevel", BonusLevel);
    add("MasterTimes", MasterTimes);
    add("MasterLevel", MasterLevel);
    return s;
}

}  // namespace lexora
