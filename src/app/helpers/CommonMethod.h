// Static helpers every feature calls: tolerant parsers, text and list helpers, time helpers, level-kind
// predicates, the item grant, the reward page and the icon and scene tools.
//
// The parsers never fail: a text that does not parse writes one error line naming the parser and the
// text, and yields 0, '0', an empty list, nothing, or 1970-01-01 00:00:00 (dates log nothing).
// Numbers and dates are read and written in the invariant culture.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/helpers/LevelMode.h"
#include "app/items/ItemGrant.h"
#include "app/items/ItemType.h"
#include "app/items/PropFrom.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/StringFormat.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

namespace lexora {

class GameRewardParam;
class RewardItem;

// What the network tip opens the page "UIWindowTips" with: the texts by id, the icon, the tip's source,
// the action callback and whether a close button shows.
struct WindowTipsRequest {
    int titleTextId = 0;
    int contentTextId = 0;
    int buttonTextId = 0;
    std::string icon;
    std::string tipsFrom;
    std::function<void()> callback;
    bool showCloseButton = false;
};

class CommonMethod {
public:
    // --- Tolerant parsers ---------------------------------------------------------------------------
    static int32_t TryParseInt(std::string_view pString);
    static int64_t TryParseLong(std::string_view pString);
    static float TryParseFloat(std::string_view pString);
    static double TryParseDouble(std::string_view pString);
    // The only character of a one-character text; the digit '0' otherwise.
    static char TryParseChar(std::string_view pString);
    static engine::DateTime TryParseDateTime(std::string_view pString, std::string_view pFormat = "yyyy/M/dd HH:mm:ss");
    static engine::DateTime TryParseShortDateTime(std::string_view pString);

    // --- Lists and texts ----------------------------------------------------------------------------
    // Split at every separator (empty parts kept); each part through TryParseInt. "" gives no items.
    static std::vector<int32_t> TryParseListInt(std::string_view pString, char pSplit = '&');
    static std::vector<std::string> TryParseListString(std::string_view pString, char pSplit = '&');
    template <class T>
    static std::string ListToString(const std::vector<T>& pList, char pSplit = '&');
    // "id,count"; fewer than two parts logs "ParsePropString: Prop format wrong!" and gives nothing.
    static std::optional<PropLocalData> ParsePropString(std::string_view pPropString, char pIDCountSplit = ',');
    // "id,count&id,count"; parts that do not parse are skipped.
    static std::vector<PropLocalData> ParsePropListString(std::string_view pProps, char pIDCountSplit = ',',
                                                          char pItemsSplit = '&');
    // Parallel id and count lists; different lengths log "ParsePropString: Lenght not match!".
    static std::vector<PropLocalData> ParsePropString(std::string_view pPropIDs, std::string_view pPropCounts,
                                                      char pSplit = '&');
    // One record per distinct id in first-appearance order, counts summed; the source is not changed.
    static std::vector<PropLocalData> MergePropList(const std::vector<PropLocalData>& source);
    // The format with "{0}", "{1}", ... replaced by the values (composite formatting).
    template <class... Args>
    static std::string GetText(std::string_view pFormat, const Args&... pValues) {
        return engine::StringFormat::Format(pFormat, pValues...);
    }
    static std::string GetText(std::string_view pFormat, std::span<const engine::FormatArg> pValues) {
        return engine::StringFormat::FormatList(pFormat, pValues);
    }
    // The quotient; a zero denominator logs "InDenominator is Zero!" and gives 1.
    static float GetPercent(float InNumerator, float InDenominator);
    // Cents of an amount: whole part of number x 100, plus 1 when its fraction is above 0.5.
    static int GetCentCout(double number);
    // Five parts of coinNum / 6 and a sixth of the rest.
    static std::array<int, 6> GetSixPartInts(int coinNum);
    // Plain text of an HTML fragment: tags removed, character references decoded.
    static std::string ClearHtmlSymbols(std::string_view pHtmlString);
    // Every occurrence of from, left to right and not overlapping, replaced by to (replaced text is not
    // searched again); an empty from leaves the text as it is.
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
    // Sorts in place by length, shortest first, and returns the list.
    static std::vector<std::string>& SortStringByLength(std::vector<std::string>& pList);
    // "{key:value,key:value}" ordered by key (culture order), pairs with an empty key or value skipped.
    static std::string ParseToString(const std::map<std::string, std::string>& parameters);
    // pCount items drawn at random and removed from the source; a count covering the source gives all
    // of it, unchanged and in order.
    template <class T>
    static std::vector<T> SelectFrom(std::vector<T>& pSource, int pCount);
    template <class K, class V>
    static void AddElementToListValue(std::map<K, std::vector<V>>& dic, const K& key, const V& value) {
        dic[key].push_back(value);
    }

    // --- Time ---------------------------------------------------------------------------------------
    // Local device clock in whole seconds / milliseconds since 0001-01-01.
    static int64_t GetCurTickInSecond();
    static int64_t GetCurTickInMilliSecond();
    static std::string DateTimeToString(const engine::DateTime& pDateTime, std::string_view pFormat = "yyyy/M/dd HH:mm:ss");
    static std::string DateTimeToShortString(const engine::DateTime& pDateTime);
    // Midnight of serverTime's day, plus addDay days and addHour hours.
    static engine::DateTime GetEndTime(const engine::DateTime& serverTime, int addDay, int addHour);
    // Days since the last Monday (Monday 0 ... Sunday 6).
    static engine::DayOfWeek GetStartOfWeekMonday(const engine::DateTime& date);
    // Text 70097 + month.
    static std::string GetMonthName(int pMonth);
    // Whether the install time lies in the window of constant 32.
    static bool IsNewADConfigPlayer();
    // Runs the action after the delay (at once, before returning, for 0 or less) on a one-shot timer.
    static void DoAfterTime(float pAfterTime, std::function<void()> pAction, engine::Component* pMonoOwner = nullptr);

    // --- Level kinds --------------------------------------------------------------------------------
    static bool IsEndlessLevel(int pLevelID) { return pLevelID > 9000000; }
    static bool IsDailyLevel(int pLevelID) { return pLevelID >= 100001 && pLevelID <= 9000000; }
    static bool AllCommonLevelFinish();
    static bool IsNewMainLevel(int pLevelID);
    static bool IsMainButNotNewLevel(int pLevelID);
    static bool IsPlayNewMainLevel();
    static bool IsPlayEndlessLevel();
    static bool IsPlayDailyLevel();
    static bool IsPlayMainButNotNewLevel();
    static bool IsPlayNewMainLevelOrMasterLevel() { return IsPlayNewMainLevel() || IsPlayEndlessLevel(); }
    static LevelMode GetCurrentPlayLevelMode();
    // The number shown for a level id; 1 (and a log line) when the level has no configuration row.
    static int GetLevelNumberByID(int levelID);
    static int GetLatestLevelNumber();
    static int GetCurrentLevelNumber();

    // --- Item grant ---------------------------------------------------------------------------------
    static void AddItem(const ItemGrant& grant);
    static void AddItems(const std::vector<PropLocalData>& props, PropFrom InPropFrom, bool need_getreward_Log = true,
                         bool pNeedRefreshGoldCount = true, bool pNeedRefreshPropCount = true,
                         const std::string& InCustomPropFrom = "", const std::string& sceneName = "",
                         bool pNeedPlaySound = true, int pGainId = 0, bool forceGetCard = false);
    static ItemType GetItemType(int itemId);
    static bool IsTimeLimitProp(int pPropID) { return pPropID > 19999; }
    static bool HaveRemoveAdsProp();
    static bool IsPropUnlocked(int pPropID);
    // Head frame of a chip id and head icon of a chip id; 0 when none.
    static int GetFrameIDByChipID(int pChipID);
    static int GetHeadIconIDByChipID(int pChipID);

    // --- Icons and templates (through the resource manager) -----------------------------------------
    // The sprite of the image of "UI/Prop/" + id; nothing (and a log line) when missing or imageless.
    static std::shared_ptr<engine::Sprite> LoadPropIcon(int pPropID);
    // The theme's map icon; nothing, silently, for an id without a theme row.
    static std::shared_ptr<engine::Sprite> LoadThemeIcon(int pThemeID);
    static std::shared_ptr<engine::Template> LoadSellPortrait(int id);
    static std::shared_ptr<engine::Sprite> LoadPopups(int popupsID);
    static std::shared_ptr<engine::Sprite> LoadInfoEntry(int pID);
    // A reward item view from "UI/RewardPopup/RewardItem2" under the parent, with the icon
    // "UI/Prop/" + id at scale 0.4 and the count as "X{0}" (both templates pooled).
    static RewardItem* CreateRewardSprite(int itemIndex, int itemCount, engine::GameObject* pParent);
    // An instance of the template under the parent and its component T; nothing (logged) when the
    // template is missing or has no T (the instance then stays in the scene).
    template <class T>
    static T* CreatePrefab(const std::string& pPrefabPath, engine::GameObject* pParent);
    // Enables or disables the camera of the object tagged "MainCamera".
    static void SetMainCameraEnable(bool enable);

    // --- Reward page, screens, scene and file tools -------------------------------------------------
    // Opens the reward page "GameReward" for one item (a theme with count 1 in its theme form).
    static void ShowReward(int rewardID, int rewardCount, PropFrom propFrom);
    // owedRecord: the name of the record of what is owed the caller wrote with the step that earned the
    // item (GameRewardParam::owedRecord).
    static void ShowReward(int rewardID, int rewardCount, PropFrom propFrom, bool canDouble,
                           AdAddress address = AdAddress::doublewheel, const std::string& owedRecord = "");
    // Ends on the first frame after a page named "GameReward" has closed (the next close, whether one is
    // open now or not).
    static engine::Routine WaitForRewardPageClose();
    // The one-time reward for signing in to a social account: 300 coins, once per archive. The coins are
    // granted (and stored) at once and the reward page shows them 0.5 s later, so ending the app in
    // between loses nothing.
    static bool CheckAddFBAndAppleLoginReward(PropFrom propFrom);
    static bool CheckAddFBLoginReward() { return CheckAddFBAndAppleLoginReward(PropFrom::FbLogin); }
    // True when the internet is reachable; otherwise opens the network tip and returns false.
    static bool CheckNetWorkAvailableAndPopTips();
    static bool IsGuiding();
    static bool IsShowAchiviment();
    static void OpenAppStore();
    static bool DeviceLikeIphonex() { return false; }
    static bool DeviceHigherThan16_9();
    static constexpr bool IsGameInDebug = false;
    // The first component of type T below the scene's root objects, root by root; nullptr when none.
    template <class T>
    static T* GetComponentInScene(engine::Scene* scene);
    // Sets the layer on the object and, depth first, on all its descendants.
    static void ChangeAllChildLayer(engine::GameObject* go, int layer);
    static void SetLayerRecursively(engine::GameObject* obj, std::string_view layerName);
    // Deletes everything inside the folder; the folder stays. A failure is logged and ends the work.
    static void DelectDir(const std::string& srcPath);
    // The city of an IP address from the IP-location service (the address URL-encoded, over https or
    // to this machine only, 2 s time-out); "Unknow" for any failure. The callback runs on the main thread.
    static void GetIPCitys(const std::string& strIP, std::function<void(const std::string&)> callback);
    // "a/b/c.txt" -> "a/b/c", backslashes turned into slashes.
    static std::string GetFilePathWithoutExtension(const std::string& pPath);

private:
    static std::vector<std::string> Split(std::string_view text, char separator);
    static void OpenRewardPage(GameRewardParam param);
    static engine::GameObject* InstantiateForPrefab(const std::string& pPrefabPath, engine::GameObject* pParent);
    static void LogMissingComponent(const std::string& objectName, const std::string& typeName);
};

template <class T>
T* CommonMethod::CreatePrefab(const std::string& pPrefabPath, engine::GameObject* pParent) {
    engine::GameObject* instance = InstantiateForPrefab(pPrefabPath, pParent);
    if (!instance) return nullptr;
    T* component = instance->GetComponent<T>();
    if (!component) LogMissingComponent(instance->Name(), typeid(T).name());
    return component;
}

template <class T>
T* CommonMethod::GetComponentInScene(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (T* t = root->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::string CommonMethod::ListToString(const std::vector<T>& pList, char pSplit) {
    std::string out;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // Whole numbers straight into the text (a list of thousands is saved at every endless pick).
        out.reserve(pList.size() * 8);
        char digits[24];
        for (size_t i = 0; i < pList.size(); ++i) {
            if (i > 0) out += pSplit;
            out.append(digits, std::to_chars(digits, digits + sizeof digits, pList[i]).ptr);
        }
        return out;
    }
    for (size_t i = 0; i < pList.size(); ++i) {
        if (i > 0) out += pSplit;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            out += std::string_view(pList[i]);
        } else {
            out += engine::FormatArg(pList[i]).ToString();
        }
    }
    return out;
}

template <class T>
std::vector<T> CommonMethod::SelectFrom(std::vector<T>& pSource, int pCount) {
    if (pCount >= static_cast<int>(pSource.size())) return pSource;
    std::vector<T> picked;
    picked.reserve(pCount > 0 ? static_cast<size_t>(pCount) : 0);
    for (int i = 0; i < pCount; ++i) {
        int index = engine::Random::Range(0, static_cast<int>(pSource.size()));
        picked.push_back(std::move(pSource[static_cast<size_t>(index)]));
        pSource.erase(pSource.begin() + index);
    }
    return picked;
}

}  // namespace lexora
