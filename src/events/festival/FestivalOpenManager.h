// The festival's frame: the activity object the scheduler opens for a FestivalOpenConfig row, the open
// manager that answers whether the player can join, has joined and may still play, and the game
// manager that joins (the joined list "FestivalJoinActivities"), enters and forwards token and level
// operations to the bingo data manager.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "events/festival/FestivalGameInfo.h"
#include "events/festival/FestivalOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class FinishLevelParam;

class FestivalActivity : public IActivity {
public:
    explicit FestivalActivity(const FestivalOpenConfig& row);
    FestivalOpenConfig festivalOpenConfig;
    int Id() const { return festivalOpenConfig.Id; }
    FestivalGameType EventType() const { return eventType_; }
    // The row's eventType names a kind.
    bool KnownType() const { return knownType_; }

private:
    FestivalGameType eventType_ = FestivalGameType::Bingo;
    bool knownType_ = false;
};

struct FestivalCoinExchangeData {
    int EventTokenId = 0, IsCoinExchangeToken = 0, DailyMaxTimes = 0, ExchangeCoin = 0, ExchangeToken = 0;
};

class FestivalOpenManager : public Singleton<FestivalOpenManager> {
public:
    static constexpr const char* kJoinedKey = "FestivalJoinActivities";

    // Start-up: becomes the scheduler's open and close listener of the festival.
    void Init();
    void onOpenActivity(const std::shared_ptr<IActivity>& activity);
    void onCloseActivity(int activityId);

    std::shared_ptr<FestivalActivity> Activity() const { return activity_; }
    // The held festival's end; the current UTC time without one.
    engine::DateTime EndTime() const;
    bool IsSystemAvilable() const;
    bool CanJoin() const;
    bool IsJoinedAndNotSettled() const;
    bool IsJoinedAndNotEnd() const;
    int IsCoinExchangeToken() const { return activity_ ? activity_->festivalOpenConfig.isCoinExchangeToken : 0; }
    FestivalCoinExchangeData ExchangeData() const;

    // The joined list as stored; an unreadable text reads as empty (logged).
    static std::vector<FestivalGameInfo> JoinedList();

    void Dispose() override;

private:
    std::shared_ptr<FestivalActivity> activity_;
    bool listening_ = false;
};

class FestivalGameManager : public Singleton<FestivalGameManager> {
public:
    void Init(const FestivalActivity& activity);
    bool IsOpen() const { return festivalGameInfo.has_value(); }
    int FestivalId() const { return festivalGameInfo ? festivalGameInfo->FestivalId : 0; }
    FestivalGameType EventType() const { return festivalGameInfo ? festivalGameInfo->EventType : FestivalGameType::Bingo; }
    int EventTokenId() const { return festivalGameInfo ? festivalGameInfo->EventTokenId : 0; }
    FestivalCoinExchangeData ExchangeData() const { return FestivalOpenManager::Instance()->ExchangeData(); }
    bool IsFestivalSettled(FestivalGameType eventType, int festivalId) const;
    void GainEventToken(int value);
    int GetEventTokenHold() const;
    void JoinGame();
    // Opens "UIBingoPopup" before the first won level of the festival, "UIBingoMain" afterwards.
    void EnterGame();
    int GetAccomplishLevel() const;
    void RecordAccomplishLevel();
    // Won word levels not yet counted for a festival: FinishLevel adds one; taking one says whether
    // there was one.
    void OnFinishLevel(const FinishLevelParam&) { ++uncountedWonLevels_; }
    bool TakeWonLevel() {
        if (uncountedWonLevels_ <= 0) return false;
        uncountedWonLevels_ = 0;
        return true;
    }

    std::optional<BingoGameInfo> festivalGameInfo;

private:
    int uncountedWonLevels_ = 0;
};

}  // namespace lexora
