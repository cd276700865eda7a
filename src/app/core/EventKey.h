// The event numbers of the global event bus, 0 to 234 in declaration order, and the argument types
// each event is raised with. Numbers 55 and 56 are reserved.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {
// Only pointers to these two engine classes appear in the lists below, so a declaration is enough
// and the header stays free of their full definitions.
class GameObject;
class PointerEventData;
}  // namespace engine

namespace lexora {

// The block puzzle's argument types (src/minigames/block).
namespace block {
// PuzzleData and EraseInfo are named by value further down although they are incomplete here. That
// compiles because EventArgs counts its types and never holds an object of them; code that builds
// or reads such an argument needs the full class definition.
class PuzzleItemData;
class PuzzleData;
class EraseInfo;
// The fixed underlying type makes this enum usable without its enumerators. The full definition
// has to repeat int32_t, or the two declarations conflict.
enum class GameModeType : int32_t;
}  // namespace block

// Argument types owned by the feature subsystems.
class FinishLevelParam;
class FindWordParam;
class PageBase;
enum class AdAddress : int32_t;
// IntertitialAdTriggerId.h defines this enum with the same int32_t base; changing the base there
// means changing it here too.
enum class IntertitialAdTriggerId : int32_t;
class ChampionshipConfig;
class ProgressEvent;
class Cell;
class ButterflyData;
enum class BattlePassConsume : int32_t;
class MiningCandyData;
class RewardItem;

// Each number is written out, so moving a line cannot shift the others. The values run from 0
// without a gap, which lets a number serve directly as an index below EventKeyCount. A new event
// takes the next free number at the end. Because the underlying type is fixed, a cast can also
// produce an int32_t that no enumerator names, the case EventKeyName answers with digits.
enum class EventKey : int32_t {
    E_LevelStartAnimStart = 0,
    E_LevelStartAnimFinish = 1,
    E_RefreshPropsActiveState = 2,
    FinishLevel = 3,
    MaxMainLevelChange = 4,
    FindWord = 5,
    E_UseProp = 6,
    E_SwipeWrongWord = 7,
    E_FinishDailyLevel = 8,
    E_ShowOrHideSoloRewardBar = 9,
    UnlockEndlessLevel = 10,
    E_GetServerTimeSuccess = 11,
    E_CheckServerTimeSuccess = 12,
    E_RecieveServerTime = 13,
    E_ShowGift = 14,
    PaySuccess = 15,
    E_ShowLimitGiftTip = 16,
    E_RemoveGift = 17,
    E_IsShowGift = 18,
    E_ChangeTheme = 19,
    E_UnlockTheme = 20,
    CostGold = 21,
    E_RefreshGoldCount = 22,
    E_BlinkGoldIcon = 23,
    E_PageBeginOpen = 24,
    E_PageOpened = 25,
    E_PageBeginClose = 26,
    E_PageClosed = 27,
    E_AfCallBack = 28,
    E_PlayerTagChange = 29,
    E_HotUpdateIapCfg = 30,
    E_UpdateTourPlayingScore = 31,
    E_ApplicationFocus = 32,
    E_DailyLevelUnlocked = 33,
    E_DailySpyglassFinished = 34,
    E_ShowLevelNum = 35,
    E_RemoveAD = 36,
    E_ADConfigChange = 37,
    E_ADVideoStartPlay = 38,
    E_ADVideoGetReward = 39,
    E_ADInterStartShow = 40,
    E_ADInterFinishShow = 41,
    E_ADVideoStateChange = 42,
    E_AD_Video_Closed = 43,
    E_TourSelfCellEnable = 44,
    E_TourNoNetworkEnable = 45,
    E_TourRefreshLeaderboardContent = 46,
    E_RefreshInfoName = 47,
    E_RefreshInfoList = 48,
    E_RefreshInfoHeadIcon = 49,
    E_StartPropConsumeTask = 50,
    E_TourCreate = 51,
    E_TourFinish = 52,
    E_TourGetSore = 53,
    E_TourStateChanged = 54,
    // The two placeholders keep the run of numbers unbroken, so the next event stays at 57.
    // Neither has a list of its own below, so both count as events without arguments.
    E_Reserved55 = 55,
    E_Reserved56 = 56,
    E_AnswerFlyAndShowFinish = 57,
    E_GiftTipsShake = 58,
    E_FB_LOGIN_SUCCESS = 59,
    E_FB_LOGIN_FAILED = 60,
    E_FB_GET_FB_INFO = 61,
    E_FB_GET_FB_PIC = 62,
    E_FB_LOGOUT = 63,
    E_SwitchFbButton = 64,
    E_GOOGLE_LOGIN_SUCCESS = 65,
    E_GOOGLE_LOGOUT = 66,
    E_FIREBASE_LOGIN_AUTH = 67,
    E_FIREBASE_SYNC_SUCCESS = 68,
    E_GUIDE_TOUR_START = 69,
    E_GUIDE_TOUR_CUP = 70,
    E_GUIDE_TOUR_CHANGENAME = 71,
    E_GUIDE_INFO_CHANGENAME = 72,
    E_LOADED_ONLINE_DB = 73,
    E_AchivimentSystemInitOk = 74,
    E_AchivimentStartUp = 75,
    E_AchivimentFirstDoing = 76,
    E_AchivimentProgress = 77,
    E_AchivimentComplete = 78,
    E_AchivimentOutDateRemove = 79,
    E_AchivimentSystemShutDown = 80,
    E_AchivimentRewarded = 81,
    E_TournamentSeasonSystemStartUpSuccess = 82,
    E_TournamentSeasonCrownCellEnter = 83,
    E_ButterflyOpen = 84,
    E_ButterflyClosed = 85,
    E_ButterflyShutDown = 86,
    E_ButterflyComboRewardCocoon = 87,
    E_ButterflyWordRewardCocoon = 88,
    E_ButterflyGetRewardCocoon = 89,
    E_ButterflyGetRewardCocoonMulti = 90,
    E_UpdateButterfly = 91,
    E_ButterflyHatchDone = 92,
    E_ButterflyMergeDone = 93,
    E_ButterflyHatchOne = 94,
    E_ButterflyMergeOne = 95,
    E_ButterflyUpgradeScene = 96,
    E_ButterflyComboSetNum = 97,
    E_GuideButterflyEntry = 98,
    E_GuideButterflyHatch = 99,
    E_EnterButterflyScene = 100,
    E_LeaveButterflyScene = 101,
    E_GuideButterflyPop = 102,
    E_CocoonFlyToRightDone = 103,
    E_ExchangeSuccess = 104,
    E_RankListUploadData = 105,
    E_RankListFBLoginedGetFBLeaderboard = 106,
    E_HeadFrameCheckTask = 107,
    E_RefreshHeadFrameIcon = 108,
    E_RefreshHeadFrameFirebaseData = 109,
    E_WheelInitFinish = 110,
    E_HeadFrameFlyFinish = 111,
    E_BattlePassCheck = 112,
    E_BattlePassLevelPassCheck = 113,
    E_BattlePassInitFinish = 114,
    E_BattlePassConsumeDailyRight = 115,
    E_BattlePassRefresData = 116,
    E_HeadIconCheckTask = 117,
    E_PersonalTreasureChestInitFinish = 118,
    E_PropTaskProgress = 119,
    E_PropTaskProgress_UIView = 120,
    E_IsShowPropTaskBtn = 121,
    E_IsPlayAniPropTaskBtn = 122,
    E_RefreshHomeUI = 123,
    E_RefuseBeeAd = 124,
    E_GainBeePropNeedRefreshPropCount = 125,
    E_UseBeeProp = 126,
    E_WatchBeeAd = 127,
    E_RefreshExchangeProp = 128,
    E_GainBeeProp = 129,
    E_BackHomeFromNormalLevel = 130,
    E_TileGameOpen = 131,
    E_TileGameClose = 132,
    E_TileGameReplay = 133,
    E_TileGameReplayView = 134,
    E_TileGameTweenMove = 135,
    E_TileGameTimeFreeze = 136,
    E_TileGameContinue = 137,
    E_RefreshRankList = 138,
    E_HideMajiangEdgeEffect = 139,
    E_MajiangFlashlight = 140,
    E_FestivalActivityOpen = 141,
    E_FestivalActivityClose = 142,
    E_GetGold = 143,
    E_BingoTaskItemClaimed = 144,
    E_AfterBingoTaskItemClaimed = 145,
    E_FinishChapter = 146,
    E_AchievementGetMedal = 147,
    E_ChampionGetScore = 148,
    E_ButterflyGetCocoon = 149,
    E_AfterTaskTrigger = 150,
    E_ActivityTaskOpen = 151,
    E_ActivityTaskClose = 152,
    E_RefreshNickNameEffectAll = 153,
    E_RefreshNickNameEffectSingle = 154,
    E_EnterActivityScene = 155,
    E_LeaveActivityScene = 156,
    E_ChangeRotateMode = 157,
    E_ChangeCurrentScore = 158,
    E_ChangeHolderLockState = 159,
    E_PuzzleItemBeginDrag = 160,
    E_PuzzleItemDrag = 161,
    E_PuzzleItemEndDrag = 162,
    E_PuzzleItemPlaced = 163,
    E_PuzzleItemHolded = 164,
    E_PuzzleItemRotate = 165,
    E_StartNewRound = 166,
    E_StartGameBefore = 167,
    E_StartGame = 168,
    E_PlayGame = 169,
    E_RetryGame = 170,
    E_GameOver = 171,
    E_CollectMove = 172,
    E_EraseAll = 173,
    E_JamLevelSuccess = 174,
    E_JamLevelFailed = 175,
    E_JamAfterStartGame = 176,
    E_JamSubLevelSuccess = 177,
    E_PortraitItemStateChange = 178,
    E_CollectItemAchieve = 179,
    E_CollectItemAnimFinish = 180,
    E_GuidePortraitHomeOne = 181,
    E_PortraitPopups = 182,
    E_GuideChipCollect = 183,
    E_ItemTopCollectStateChange = 184,
    E_GoBackToPortraitEventPage = 185,
    E_PortraitEntryStartup = 186,
    E_GameSuccessAndClearArchive = 187,
    E_PortraitMiniGameRefresh = 188,
    E_PortraitOpen = 189,
    E_PortraitClose = 190,
    E_PebblixSuccess = 191,
    E_PebblixFailed = 192,
    E_PebblixUseWithDraw = 193,
    E_PebblixUseShuffle = 194,
    E_PebblixClickMagnet = 195,
    E_PebblixMagnetCancel = 196,
    E_PebblixWithDrawComplete = 197,
    E_PebblixShuffleComplete = 198,
    E_PebblixMagnetComplete = 199,
    E_PebblixSetGuideBlock = 200,
    E_PebblixBarrierCanHandle = 201,
    E_ScrewSuccess = 202,
    E_ScrewFailed = 203,
    E_ScrewUseExtraSlot = 204,
    E_ScrewClickHammer = 205,
    E_ScrewHammerCancel = 206,
    E_ScrewUseExtraBox = 207,
    E_ScrewExtraSlotComplete = 208,
    E_ScrewHammerComplete = 209,
    E_ScrewExtraBoxComplete = 210,
    E_ScrewReadyToSuccess = 211,
    E_ScrewChangeClickState = 212,
    E_ScrewReplay = 213,
    E_MiniBPOpen = 214,
    E_MiniBPClose = 215,
    E_MiniBPRefreshConfigData = 216,
    E_MiniBPRefreshSyncData = 217,
    E_MiniBPRefreshUI = 218,
    E_MiniBP_CollectProgressItem = 219,
    E_MiniBP_PayForRewardCallBack = 220,
    E_Mining_FindCandy = 221,
    E_Mining_FinishStage = 222,
    E_Mining_CrushedCell = 223,
    E_Mining_DestoryRemainderCell = 224,
    E_Mining_RefreshUI = 225,
    E_CollectionEventOpen = 226,
    E_CollectionEventClose = 227,
    E_CollectionEventFinish = 228,
    E_MtLuckEventOpen = 229,
    E_MtLuckEventClose = 230,
    E_MtLuckEventQuit = 231,
    E_MtLuckEventNextLevel = 232,
    E_MtLuckEventFinish = 233,
    E_Refresh_First_Instanll_APK_TIME = 234,
    // A Google sign-in was cancelled or failed (pages waiting for the sign-in unlock).
    E_GOOGLE_LOGIN_FAILED = 235,
};

// One past the highest number: the last enumerator is 235, so the count is 235 + 1 = 236 and a
// valid number satisfies 0 <= n < 236. It is a literal that does not follow the enumeration, so
// adding an event means raising it as well.
inline constexpr int EventKeyCount = 236;

// The enumerator's name ("FindWord"); the number as text for a value outside the enumeration.
std::string EventKeyName(EventKey key);

// The argument types of an event, in order.
template <class... A>
struct EventArgs {
    // The size of the pack, known at compile time: EventArgs<std::string, bool> gives 2 and
    // EventArgs<> gives 0. The struct has no other content; the types themselves are carried by
    // its template arguments, so two lists are the same type only when they hold the same types in
    // the same order.
    static constexpr int Count = sizeof...(A);
};

// Maps an event number to its argument list at compile time. This general form is the fallback: an
// event without a specialization below has an empty list, as E_LevelStartAnimStart does.
// Forgetting a specialization therefore gives no error here; the event simply counts as having no
// arguments. A specialization must be declared before the first use of EventKeyArgs for that
// event.
template <EventKey K>
struct EventKeyArgs {
    using Types = EventArgs<>;
};

// The whole result travels as one object, so a further field in FinishLevelParam leaves this list,
// and the signature of its listeners, unchanged.
template <>
struct EventKeyArgs<EventKey::FinishLevel> {
    using Types = EventArgs<FinishLevelParam>;
};
// Both arguments have the same type, so swapping them still matches the list. The order has to be
// kept by hand at the raise and in every listener.
template <>
struct EventKeyArgs<EventKey::MaxMainLevelChange> {
    using Types = EventArgs<bool, bool>;
};
// Answers and bonus words share this one event; a listener tells them apart by
// FindWordParam::wordType, and the fields marked there as answers only mean nothing for a bonus
// word.
template <>
struct EventKeyArgs<EventKey::FindWord> {
    using Types = EventArgs<FindWordParam>;
};
template <>
struct EventKeyArgs<EventKey::E_UseProp> {
    using Types = EventArgs<int32_t, int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_SwipeWrongWord> {
    using Types = EventArgs<int32_t>;
};
// A string literal is not a std::string. Where argument types are deduced from the values passed,
// the raise has to build the std::string explicitly to match this list.
template <>
struct EventKeyArgs<EventKey::E_FinishDailyLevel> {
    using Types = EventArgs<std::string>;
};
template <>
struct EventKeyArgs<EventKey::E_ShowOrHideSoloRewardBar> {
    using Types = EventArgs<bool>;
};
// The one 64-bit integer among these lists. A plain int is a different type and does not match,
// and int32_t would end at 2147483647.
template <>
struct EventKeyArgs<EventKey::E_RecieveServerTime> {
    using Types = EventArgs<int64_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ShowGift> {
    using Types = EventArgs<std::string>;
};
// The type is float, while an unsuffixed literal such as 4.99 is a double; 4.99f matches.
template <>
struct EventKeyArgs<EventKey::PaySuccess> {
    using Types = EventArgs<float>;
};
// Neighbouring names do not imply equal lists: E_ShowGift carries a string, this event a bool, and
// E_RemoveGift nothing.
template <>
struct EventKeyArgs<EventKey::E_IsShowGift> {
    using Types = EventArgs<bool>;
};
// E_UnlockTheme has the same single int32_t, so a listener of one shape fits both theme events.
template <>
struct EventKeyArgs<EventKey::E_ChangeTheme> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_UnlockTheme> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::CostGold> {
    using Types = EventArgs<int32_t>;
};
// The four page events, from E_PageBeginOpen to E_PageClosed, share this list, so one listener
// signature serves them all. The page is passed as a raw pointer that conveys no ownership; a
// listener that stores it must not assume the page outlives the call.
template <>
struct EventKeyArgs<EventKey::E_PageBeginOpen> {
    using Types = EventArgs<std::string, PageBase*>;
};
template <>
struct EventKeyArgs<EventKey::E_PageOpened> {
    using Types = EventArgs<std::string, PageBase*>;
};
template <>
struct EventKeyArgs<EventKey::E_PageBeginClose> {
    using Types = EventArgs<std::string, PageBase*>;
};
template <>
struct EventKeyArgs<EventKey::E_PageClosed> {
    using Types = EventArgs<std::string, PageBase*>;
};
template <>
struct EventKeyArgs<EventKey::E_AfCallBack> {
    using Types = EventArgs<std::string>;
};
template <>
struct EventKeyArgs<EventKey::E_UpdateTourPlayingScore> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ApplicationFocus> {
    using Types = EventArgs<bool>;
};
template <>
struct EventKeyArgs<EventKey::E_DailySpyglassFinished> {
    using Types = EventArgs<bool>;
};
template <>
struct EventKeyArgs<EventKey::E_ShowLevelNum> {
    using Types = EventArgs<bool>;
};
// E_ADVideoStartPlay, E_ADVideoGetReward and E_AD_Video_Closed all carry an AdAddress, while
// E_ADVideoStateChange carries nothing. As a scoped enum, AdAddress does not convert to or from
// int32_t implicitly.
template <>
struct EventKeyArgs<EventKey::E_ADVideoStartPlay> {
    using Types = EventArgs<AdAddress>;
};
template <>
struct EventKeyArgs<EventKey::E_ADVideoGetReward> {
    using Types = EventArgs<AdAddress>;
};
// Interstitials use their own enum, a different type from the videos' AdAddress even though both
// are int32_t underneath. E_ADInterStartShow has an empty list, so start and finish need listeners
// of different shapes.
template <>
struct EventKeyArgs<EventKey::E_ADInterFinishShow> {
    using Types = EventArgs<IntertitialAdTriggerId>;
};
template <>
struct EventKeyArgs<EventKey::E_AD_Video_Closed> {
    using Types = EventArgs<AdAddress>;
};
template <>
struct EventKeyArgs<EventKey::E_TourNoNetworkEnable> {
    using Types = EventArgs<int32_t>;
};
// The class is named by value, unlike the pages above, so its full definition must be included
// wherever this argument is created.
template <>
struct EventKeyArgs<EventKey::E_StartPropConsumeTask> {
    using Types = EventArgs<ChampionshipConfig>;
};
// Two int32_t in a row, so the compiler cannot notice a swap. E_TourCreate, by contrast, has no
// arguments.
template <>
struct EventKeyArgs<EventKey::E_TourFinish> {
    using Types = EventArgs<int32_t, int32_t>;
};
// The order is part of the type: EventArgs<bool, std::string> would be a different list from this
// one.
template <>
struct EventKeyArgs<EventKey::E_AnswerFlyAndShowFinish> {
    using Types = EventArgs<std::string, bool>;
};
// Only the success event carries a string; E_FB_LOGIN_FAILED has no arguments. The Google pair is
// split in the same way, with E_GOOGLE_LOGIN_FAILED falling back to the empty list.
template <>
struct EventKeyArgs<EventKey::E_FB_LOGIN_SUCCESS> {
    using Types = EventArgs<std::string>;
};
template <>
struct EventKeyArgs<EventKey::E_GOOGLE_LOGIN_SUCCESS> {
    using Types = EventArgs<std::string>;
};
template <>
struct EventKeyArgs<EventKey::E_AchivimentStartUp> {
    using Types = EventArgs<int32_t>;
};
// Three arguments, so Count is 3. E_AchivimentComplete has the same first two types without the
// float, and a listener written for one does not fit the other.
template <>
struct EventKeyArgs<EventKey::E_AchivimentFirstDoing> {
    using Types = EventArgs<int32_t, std::string, float>;
};
// Progress is bundled in a single ProgressEvent instead of separate values, so Count is 1 here.
template <>
struct EventKeyArgs<EventKey::E_AchivimentProgress> {
    using Types = EventArgs<ProgressEvent>;
};
template <>
struct EventKeyArgs<EventKey::E_AchivimentComplete> {
    using Types = EventArgs<int32_t, std::string>;
};
template <>
struct EventKeyArgs<EventKey::E_AchivimentOutDateRemove> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_AchivimentRewarded> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_TournamentSeasonCrownCellEnter> {
    using Types = EventArgs<int32_t>;
};
// E_ButterflyOpen and E_ButterflyClosed each pass an int32_t, but E_ButterflyShutDown passes
// nothing and needs its own listener.
template <>
struct EventKeyArgs<EventKey::E_ButterflyOpen> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyClosed> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyComboRewardCocoon> {
    using Types = EventArgs<int32_t>;
};
// The vector is one argument however many cells it holds, so Count stays 1 and an empty vector
// still matches. Copying it copies the pointers, not the cells.
template <>
struct EventKeyArgs<EventKey::E_ButterflyWordRewardCocoon> {
    using Types = EventArgs<std::vector<Cell*>>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyGetRewardCocoon> {
    using Types = EventArgs<int32_t>;
};
// Despite the name, this event passes one int32_t, the same list as E_ButterflyGetRewardCocoon,
// and not a collection.
template <>
struct EventKeyArgs<EventKey::E_ButterflyGetRewardCocoonMulti> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_UpdateButterfly> {
    using Types = EventArgs<int32_t>;
};
// The hatch and merge events ending in One carry the ButterflyData; E_ButterflyHatchDone and
// E_ButterflyMergeDone have empty lists.
template <>
struct EventKeyArgs<EventKey::E_ButterflyHatchOne> {
    using Types = EventArgs<ButterflyData>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyMergeOne> {
    using Types = EventArgs<ButterflyData>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyUpgradeScene> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyComboSetNum> {
    using Types = EventArgs<int32_t, int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_GuideButterflyPop> {
    using Types = EventArgs<bool>;
};
template <>
struct EventKeyArgs<EventKey::E_BattlePassConsumeDailyRight> {
    using Types = EventArgs<BattlePassConsume>;
};
template <>
struct EventKeyArgs<EventKey::E_BattlePassRefresData> {
    using Types = EventArgs<bool>;
};
// E_PropTaskProgress_UIView does not repeat these two numbers; its list is empty.
template <>
struct EventKeyArgs<EventKey::E_PropTaskProgress> {
    using Types = EventArgs<int32_t, int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_IsShowPropTaskBtn> {
    using Types = EventArgs<bool>;
};
template <>
struct EventKeyArgs<EventKey::E_IsPlayAniPropTaskBtn> {
    using Types = EventArgs<bool>;
};
// This event, E_UseBeeProp and E_GainBeeProp each pass one int32_t. The two advert events of the
// group, E_RefuseBeeAd and E_WatchBeeAd, pass nothing.
template <>
struct EventKeyArgs<EventKey::E_GainBeePropNeedRefreshPropCount> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_UseBeeProp> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_GainBeeProp> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_MajiangFlashlight> {
    using Types = EventArgs<bool>;
};
template <>
struct EventKeyArgs<EventKey::E_GetGold> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_BingoTaskItemClaimed> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ChampionGetScore> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ButterflyGetCocoon> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_AfterTaskTrigger> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ActivityTaskOpen> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_ActivityTaskClose> {
    using Types = EventArgs<int32_t>;
};
// The string belongs to the single refresh only; E_RefreshNickNameEffectAll takes no argument.
template <>
struct EventKeyArgs<EventKey::E_RefreshNickNameEffectSingle> {
    using Types = EventArgs<std::string>;
};
// Entering and leaving an activity scene each pass a string, whereas E_EnterButterflyScene and
// E_LeaveButterflyScene pass nothing.
template <>
struct EventKeyArgs<EventKey::E_EnterActivityScene> {
    using Types = EventArgs<std::string>;
};
template <>
struct EventKeyArgs<EventKey::E_LeaveActivityScene> {
    using Types = EventArgs<std::string>;
};
// The start of a drag passes the item alone. E_PuzzleItemDrag puts the pointer data in front of
// it, so the item moves from first to second place.
template <>
struct EventKeyArgs<EventKey::E_PuzzleItemBeginDrag> {
    using Types = EventArgs<block::PuzzleItemData*>;
};
template <>
struct EventKeyArgs<EventKey::E_PuzzleItemDrag> {
    using Types = EventArgs<engine::PointerEventData*, block::PuzzleItemData*>;
};
// The list of E_PuzzleItemDrag with two bools added, so Count is 4. The two bools can be swapped
// without a type mismatch.
template <>
struct EventKeyArgs<EventKey::E_PuzzleItemEndDrag> {
    using Types = EventArgs<engine::PointerEventData*, block::PuzzleItemData*, bool, bool>;
};
// This passes PuzzleData by value, a different class from the PuzzleItemData pointer of the drag
// events, so the drag listeners' signatures cannot be reused.
template <>
struct EventKeyArgs<EventKey::E_PuzzleItemPlaced> {
    using Types = EventArgs<int32_t, block::PuzzleData, block::EraseInfo, bool>;
};
template <>
struct EventKeyArgs<EventKey::E_PuzzleItemHolded> {
    using Types = EventArgs<int32_t>;
};
// E_StartGameBefore and E_StartGame have identical lists, so a listener can be moved between them
// without changing its signature.
template <>
struct EventKeyArgs<EventKey::E_StartGameBefore> {
    using Types = EventArgs<block::GameModeType, bool, int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_StartGame> {
    using Types = EventArgs<block::GameModeType, bool, int32_t>;
};
// Without the bool of E_StartGame, the int32_t is the second argument here, not the third.
// E_RetryGame passes nothing, and E_GameOver passes the mode and a bool.
template <>
struct EventKeyArgs<EventKey::E_PlayGame> {
    using Types = EventArgs<block::GameModeType, int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_GameOver> {
    using Types = EventArgs<block::GameModeType, bool>;
};
// One argument holding any number of pairs. The two halves of a pair have the same type, so their
// order is a convention that the raise and the listeners must share.
template <>
struct EventKeyArgs<EventKey::E_CollectMove> {
    using Types = EventArgs<std::vector<std::pair<int32_t, int32_t>>>;
};
// The same EraseInfo type that E_PuzzleItemPlaced passes as its third argument, here on its own.
template <>
struct EventKeyArgs<EventKey::E_EraseAll> {
    using Types = EventArgs<block::EraseInfo>;
};
// The three Jam result events, for success, failure and sub-level success, each pass one int32_t;
// E_JamAfterStartGame passes nothing.
template <>
struct EventKeyArgs<EventKey::E_JamLevelSuccess> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_JamLevelFailed> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_JamSubLevelSuccess> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_CollectItemAnimFinish> {
    using Types = EventArgs<engine::Vec3>;
};
template <>
struct EventKeyArgs<EventKey::E_ItemTopCollectStateChange> {
    using Types = EventArgs<int32_t>;
};
template <>
struct EventKeyArgs<EventKey::E_GameSuccessAndClearArchive> {
    using Types = EventArgs<bool>;
};
// The vector holds raw pointers and keeps none of the scene objects alive. A listener that stores
// it must allow for objects being destroyed later.
template <>
struct EventKeyArgs<EventKey::E_PebblixSetGuideBlock> {
    using Types = EventArgs<std::vector<engine::GameObject*>>;
};
template <>
struct EventKeyArgs<EventKey::E_PebblixBarrierCanHandle> {
    using Types = EventArgs<int32_t, engine::GameObject*>;
};
template <>
struct EventKeyArgs<EventKey::E_MiniBP_CollectProgressItem> {
    using Types = EventArgs<int32_t>;
};
// A pointer type, so a null argument also matches the list; the type alone does not promise that
// there is an item.
template <>
struct EventKeyArgs<EventKey::E_MiniBP_PayForRewardCallBack> {
    using Types = EventArgs<RewardItem*>;
};
// The candy data is passed by value. E_Mining_FinishStage passes an int32_t, and the other mining
// events pass nothing.
template <>
struct EventKeyArgs<EventKey::E_Mining_FindCandy> {
    using Types = EventArgs<MiningCandyData>;
};
template <>
struct EventKeyArgs<EventKey::E_Mining_FinishStage> {
    using Types = EventArgs<int32_t>;
};
// Only the finish event of this group carries a value; its open, close, quit and next-level events
// use the empty list.
template <>
struct EventKeyArgs<EventKey::E_MtLuckEventFinish> {
    using Types = EventArgs<bool>;
};

}  // namespace lexora
