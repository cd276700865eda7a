// The daily levels' answers to the game (DailyApi); the gifts' questions of the same interface are
// handed to the home gifts (GiftsApi), the endless gift's and the offer packs' to the offers (OffersApi).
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
    // The gifts' part, answered by the home gifts (GiftsApi).
    PageParam GetCanReceiveConfig() override;
    PageParam CompensationToGive() override;
    // The endless gift's and the offer packs' part, answered by the offers (OffersApi).
    std::optional<EndlessGiftEntrance> EndlessGift() override;
    std::optional<engine::DateTime> EndlessGiftEndTime() override;
    bool EndlessGiftGuideDue() override;
    void EndlessGiftGuideDone() override;
    void EndlessGiftStepPaid(const std::string& productId) override;
    void IceBreakOffer(int levelNumber, int timing) override;
    void LevelStartOffers(int levelNumber) override;
    void LoopPackEnded(bool bought, const std::string& productId) override;
};

}  // namespace lexora
