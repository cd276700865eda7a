// The daily levels' answers to the game (DailyApi).
#pragma once

#include <optional>
#include <string>

#include "meta/daily/DailyApi.h"

namespace lexora {

class DailyService : public DailyApi::Absent {
public:
    void RefreshUnlockInfo() override;
    bool Unlocked() override;
    void CorrectCurrentPlayDate() override;
    bool TodayLevelCompleted() override;
    bool CurrentLevelCompleted() override;
    void Play(const std::string& date) override;
    std::optional<engine::DateTime> PlayDate() override;
    std::string CurrentPlayDateString() override;
    bool IsPlayTodayLevel() override;
    // The play date in the cell's day view (made from the day template when the cell has none).
    void ShowDayCell(engine::GameObject* cell) override;
    void DailyLevelFinished() override;
    std::string CompletedLevelIdsText() override;
    int GetRemoteDailyThemeCount() override;
    int CompletedLevelCount() override;
};

}  // namespace lexora
