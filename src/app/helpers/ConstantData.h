// Tunable values of the shared configuration database: constant texts by id (ConstantConfig) and the
// level at which each function unlocks with its A/B switches (FunctionConfig). Both tables are read when
// the manager is created and again whenever downloaded configuration databases have been loaded
// (E_LOADED_ONLINE_DB); reads in between see the last refresh. A missing constant reads as "" (-1 as a
// number), a missing function row as unlock level 0 and switch off; nothing is logged for those.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "app/helpers/IConfigDatabase.h"

namespace lexora {

enum class ConstantID : int32_t {
    E_Start = 0,
    E_Guide_Finish_Level = 1,
    E_RateLev_20 = 2,
    E_RateLev_40 = 3,
    E_DailyLevelUnlockCost = 4,
    E_DailyRewardClaimShowTime = 5,
    E_UserValue_Report_Days = 6,
    E_RankList_CD_Times = 7,
    E_English_Type = 8,
    E_Interstitial_AD_Toggle = 9,
    E_WelcomeGiftGoldCount = 10,
    E_WelcomeGiftLogicForPay = 11,
    E_FBRecommendCD = 12,
    E_TileGameUsePropTimeScale = 13,
    E_TileGameBuyPropTimeScale = 14,
    E_TileGameBuyPropTimeScaleCount = 15,
    E_TileGameReplayTimeScale = 16,
    E_Tile3DTimeRemain = 17,
    E_TileGameIsWhiteList = 18,
    E_TileGameAutoFinish = 19,
    E_TileGameUseProp = 20,
    E_TileGameOrder = 21,
    E_StartActivityID = 22,
    E_StartActivityDate = 23,
    E_TileGameStartEndTime = 24,
    E_TileGameUsePropModeID = 25,
    E_TileGameSuccessContinue = 26,
    E_TileGameFailureContinue = 27,
    E_EnelessGiftActiveCfg = 28,
    E_PersonalTreasureCfg = 29,
    E_WheelOpenConfig = 30,
    E_HolidayPackOpenConfig = 31,
    E_NewADConfigInstallTime = 32,
    E_AddLevel_MiniGame = 33,
    E_IsUseNewShopConfig = 34,
    E_IsUseNewHolidayPackConfig = 35,
    E_IsUseNewItemConfig = 36,
    E_IsUseNewEndlessGiftRewardConfig = 37,
    E_IsUseNewInterConfig = 38,
    E_GuaranteedConfig = 39,
};

enum class E_FunctionConfig : int32_t {
    E_Start = 0,
    E_Swipe_Level = 1,
    E_Spyglass_Level = 2,
    E_Hint_Level = 3,
    E_Shuffle_Level = 4,
    E_DailyReward_Unlock_Leve = 5,
    E_6 = 6,
    E_7 = 7,
    E_DailyLevel_Unlock_Leve = 8,
    E_9 = 9,
    E_MedalAchivement = 10,
    E_11 = 11,
    E_Wheel_Unlock_Leve = 12,
    E_13 = 13,
    E_TournamentSeason_Unlock_level = 14,
    E_RankList_Unlock_Level = 15,
    E_16 = 16,
    E_17 = 17,
    E_18 = 18,
    E_19 = 19,
    E_Endless_Gift = 20,
    E_Level_Finish_Video = 21,
    E_Welcome_Gift = 22,
    E_Bee_Ad = 23,
    E_24 = 24,
    E_Butterfly = 25,
    E_TileGame = 26,
    E_WeeklyContest = 27,
    E_Festival = 28,
    E_Portrait = 29,
    E_QuickEnterLevelInSucceed = 30,
    E_MiniBP = 31,
    E_MiningGame = 32,
    E_CollectionEvent = 33,
    E_MtLuckEvent = 34,
};

// The player's A/B group.
enum class UserGroup : int32_t { U_None = 0, U_A = 1, U_B = 2 };

class ConstantData : public Singleton<ConstantData> {
public:
    ConstantData();
    void Dispose() override;

    std::string GetConstantData(ConstantID pConstantID) const;
    // -1 for an empty or missing value; else TryParseInt of it (0 and a log line for junk).
    int GetConstantDataInt(ConstantID pConstantID) const;
    int GetFunctionUnlockLevel(E_FunctionConfig pID) const;
    bool IsFunctionOpen(E_FunctionConfig pID) const;
    void RefreshConstantConfigs();

    std::vector<IConfigDatabase::ConstantRow> mConstantConfigs;
    std::vector<IConfigDatabase::FunctionRow> mFunctionConfigs;

private:
    void OnLoadedOnlineDb();
    const IConfigDatabase::FunctionRow* FindFunction(E_FunctionConfig pID) const;
};

}  // namespace lexora
