// The cloud module "UserData": the player's core progress in one record (levels, coins and props,
// themes, install day, payments, segment, daily sign-in gift, tournament results, head frame and icon
// archives, endless position, welcome gift). Field names are the record's JSON keys in the cloud.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/sync/SyncHelper.h"

namespace lexora {

// The player segment's child record "UserType".
struct UserTypeData : SyncDataBase {
    int userType = 999;
    int campaignStateLevel = 0;
    int campaignStateInstallDay = 0;
    int highiapStateLevel = 0;
    int highiapStateInstallDay = 0;
};

// The daily sign-in gift's child record "DailyReward".
struct DailyRewardSyncData : SyncDataBase {
    static constexpr const char* KEY_LAST_SIGN_TIME = "LastSignTime";
    static constexpr const char* KEY_TOTAL_SIGN_COUNT = "TotalSignCount";
    static constexpr const char* KEY_IS_GET_DAILY_REWARD = "IsGetDailyReward";
    std::string LastSignTime;
    int TotalSignCount = 0;
    int IsGetDailyReward = 0;
};

// One payment as the cloud keeps it under "BuyIap/<guid>".
struct UserBasePay {
    std::string Guid, ProductId, PayFrom, PayTime;
    int UsCents = 0;
    int OrderState = 0;
};

struct UserBase : SyncDataBase {
    static constexpr int VerCode = 2;
    static constexpr const char* KEY_LEVEL = "Level";
    static constexpr const char* KEY_COIN = "Coin";
    static constexpr const char* KEY_BEE = "Bee";  // a key without a field: never part of the record

    int Level = 0;
    int Daily = 0;
    int Coin = 0;
    std::vector<int> Theme;
    std::string Date;
    int EndlessLevelIndex = 0;
    int Shuffle = 0;
    int Hint = 0;      // item 10002
    int Spyglass = 0;  // item 10011
    std::string InstallDay;
    int CrownCup = 0;
    bool ClaimedWelcomeGift = false;
    std::optional<std::map<std::string, UserBasePay>> BuyIap;
    std::optional<std::string> IceBreakFlag;
    std::optional<UserTypeData> UserType;
    std::optional<DailyRewardSyncData> DailyReward;
    int TourHighestScore = 0;
    std::optional<std::string> HeadFrameJson;
    std::optional<std::string> HeadIconJson;
    int MainLevelOnLastTrigerEndless = 0;
    int FrameCoin = 0;
};

// A single value of the user record as the cloud keeps it: a text that reads as a number stays a number.
nlohmann::json CloudValueOf(const std::string& text);

void to_json(nlohmann::json& j, const UserTypeData& d);
void from_json(const nlohmann::json& j, UserTypeData& d);
void to_json(nlohmann::json& j, const DailyRewardSyncData& d);
void from_json(const nlohmann::json& j, DailyRewardSyncData& d);
void to_json(nlohmann::json& j, const UserBasePay& d);
void from_json(const nlohmann::json& j, UserBasePay& d);
void to_json(nlohmann::json& j, const UserBase& d);
// Field by field, with the restore defaults: an empty "Level" is 40000, an empty "Coin" 200, an install
// day that is empty or of 1970 the local install time; "Theme" keeps its whole numbers.
void from_json(const nlohmann::json& j, UserBase& d);

// Why a cloud record cannot be restored: a number outside its field's range (counts and scores from 0
// to 1,000,000,000, levels inside the shipped main levels, times inside the sane window of the server
// clock); none when every field can be taken. A player can write their own record, so one such field
// refuses the record as a whole.
std::optional<std::string> UserBaseRangeProblem(const nlohmann::json& record);

class UserBaseSyncHelper : public SyncHelper<UserBase> {
public:
    explicit UserBaseSyncHelper(const std::string& name);

    // A missing node leaves an empty record and uploads nothing.
    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    // Writes the downloaded record into the local archive (level, endless position, props, install day,
    // welcome gift, tournament and head archives, ice-break offers, payments, segment, daily gift), then
    // re-arms the early tutorials.
    void OnComfirmUseRemoteData() override;
    UserBase LocalRecord() override { return GetLocalData(); }

    static UserBase GetLocalData();
    static UserTypeData GetUserTypeSyncData();
    static DailyRewardSyncData GetDailyRewardSyncData();
    // Below the tutorials' end level: the tutorials of the features not unlocked yet show again. The
    // theme in use is reset in every case.
    static void RevertShowProgress();
};

}  // namespace lexora
