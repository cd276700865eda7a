// The player record: main-level progress, bonus words and the endless index (row 0 of table PlayerData),
// with the player's prop counts (table PropLocalData). Every change is saved at once, mirrored to the
// cloud user record where it has a key, and announced on the event bus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/items/ItemIds.h"
#include "app/items/PropFrom.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/OrderedMap.h"
#include "data/records/SyncBase.h"

namespace lexora {

class DataManager;

class PlayerData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerData)
public:
    // Archive key: how many won levels the win's transaction has saved (CurrentLevelFinished counts them),
    // so that a listener of the win that commits earlier can tell a win that was never saved.
    static constexpr const char* kLevelWinsSavedKey = "LevelWinsSaved";
    static constexpr int kHint = 10002, kShuffle = 10003, kSpyglass = 10011, kBee = 10013, kFrameCoin = 10015,
                         kRemoveAd = 10024;
    using PropDict = OrderedMap<int32_t, std::shared_ptr<PropLocalData>>;

    // Columns.
    int32_t Id = 0;
    int32_t CurrentLevel = 0;
    int32_t ExtraRewardId = 0;
    int32_t ExtraWordCount = 0;
    std::string ExtraWord;
    std::string DailyExtraWords;
    int32_t EndlessLevelIndex = 0;

    // Not stored in the row.
    DataManager* DataMgr = nullptr;
    bool AllCommonLevelFinish = false;
    int32_t PlayLevel = 0;
    std::string PreLevelExtraWord;
    PropDict propDataDict;

    void InitPlayerData(DataManager* dataMgr, PropDict props);
    void InitPlayerData(DataManager* dataMgr, int32_t level, int32_t extraRewardId, int32_t extraWordCount, PropDict props);
    // Sets the column through the mapping (listeners told), then saves the row.
    void OnSyncOne(int index, const Value& value) override;
    std::string ToString() const;

    int32_t GetPropCount(int32_t propId) const;
    int32_t GetBalance() const { return GetPropCount(kCoinItemId); }
    int32_t GetFrameGold() const { return GetPropCount(kFrameCoin); }
    int32_t GetBee() const { return GetPropCount(kBee); }
    void AddProp(int32_t propId, int32_t addValue, int propFrom = 0, bool needGetRewardLog = false,
                 bool needRefreshGoldCount = true, bool needRefreshPropCount = true, bool needPlaySound = false);
    bool UseProp(int32_t propId, int32_t useValue);
    // Coins through the item grant, with a report row and the prop sound.
    void CreditBalance(int32_t value, PropFrom propFrom, bool needRefreshGoldCount);
    bool DebitBalance(int32_t value);
    bool DebitBalanceFrameGold(int32_t value);
    bool UseBeeProp(int32_t value);
    void SyncPropFromFirebase(int32_t propId, int32_t count);
    void RegisterPropCountChanged(int32_t propId, const DlgtPropertyChanged& fn);
    void UnRegisterPropCountChanged(int32_t propId, const DlgtPropertyChanged& fn);
    void RefreshPropCount();

    int32_t GetMaxFinishedMainLevel() const;
    void CurrentLevelBegin() { PreLevelExtraWord.clear(); }
    void CurrentLevelFinished();
    void UpdateCurrentLevel();
    void SkipLevel(int32_t level, bool skipByRemoteData, bool skipByCompensate);
    void SetEndlessLevelIndex(int32_t index, bool sync);
    void AddEndlessLevelIndex() { SetEndlessLevelIndex(EndlessLevelIndex + 1, true); }
    void SetAllLevelFinishValue();

    void AddExtraWord(const std::string& word);
    void ClearExtraWord();
    // Null when no bonus word was found.
    std::optional<std::vector<std::string>> GetExtraWord() const;
    void AddNewLevelExtraWord(const std::string& word);
    void AddDailyLevelExtraWord(const std::string& word);
    void AddPreLevelExtraWord(const std::string& word);
    void ClearNewLevelExtraWord();
    void ClearDailyLevelExtraWord();
    void ClearPreLevelExtraWord() { PreLevelExtraWord.clear(); }
    std::optional<std::vector<std::string>> GetNewLevelExtraWord() const { return Split(ExtraWord); }
    std::optional<std::vector<std::string>> GetDailyLevelExtraWord() const { return Split(DailyExtraWords); }
    std::optional<std::vector<std::string>> GetPreLevelExtraWord() const { return Split(PreLevelExtraWord); }
    int32_t GetExtraWordTotalCount() const;
    int32_t GetCurrentLevelExtraWordCount() const;

    // Level kinds of the level being played.
    bool IsPlayDailyLevel() const;
    bool IsPlayEndlessLevel() const;
    bool IsPlayNewMainLevel() const { return PlayLevel == CurrentLevel && !AllCommonLevelFinish; }

private:
    static std::optional<std::vector<std::string>> Split(const std::string& words);
    static const char* CloudKey(int32_t propId);
    void SaveProps();
    bool HasNextMainLevel() const;
};
LEXORA_SYNC_COLUMNS(PlayerData, SyncColumn::Of(0, "Id", &PlayerData::Id),
                    SyncColumn::Of(1, "CurrentLevel", &PlayerData::CurrentLevel),
                    SyncColumn::Of(2, "ExtraRewardId", &PlayerData::ExtraRewardId),
                    SyncColumn::Of(3, "ExtraWordCount", &PlayerData::ExtraWordCount),
                    SyncColumn::Of(4, "ExtraWord", &PlayerData::ExtraWord),
                    SyncColumn::Of(5, "DailyExtraWords", &PlayerData::DailyExtraWords),
                    SyncColumn::Of(6, "EndlessLevelIndex", &PlayerData::EndlessLevelIndex))

}  // namespace lexora
