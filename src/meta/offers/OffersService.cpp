/*
 * Answers OffersApi by asking the managers, keeping no state of its own. Questions about the
 * endless gift combine several manager checks into one result, while the offer calls are passed
 * straight on to the ice-break, holiday and loop managers.
 */
#include "meta/offers/OffersService.h"

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "meta/offers/EndlessGiftManager.h"
#include "meta/offers/OfferPackManagers.h"

namespace lexora {

std::optional<EndlessGiftEntrance> OffersService::EndlessGift() {
    EndlessGiftManager* gift = EndlessGiftManager::Instance();
    // All three conditions are needed for the entrance, so it stays hidden until the guide is
    // marked done, even in an active window.
    if (!gift->EndlessGiftIsActive() || !gift->EndlessGiftGuideDone() || gift->IsCompleted()) return std::nullopt;
    EndlessGiftEntrance entrance;
    // Here paid means that the current step is of the Pay type, not that a purchase has been made.
    entrance.paid = gift->GetCurrentRewardType() == EndlessGiftGetRewardType::Pay;
    entrance.progress = gift->EndlessGiftCurrentLevelProgress();
    entrance.needed = gift->GetCurrentRewardNeedTotalLevelProgress();
    entrance.endTime = gift->EndFinishTime();
    return entrance;
}

std::optional<engine::DateTime> OffersService::EndlessGiftEndTime() {
    EndlessGiftManager* gift = EndlessGiftManager::CurrentInstance();
    // An end time of zero ticks stands for no window seen yet, and is turned into none so that
    // callers don't show it as a date.
    if (!gift || gift->EndFinishTime().Ticks() == 0) return std::nullopt;
    return gift->EndFinishTime();
}

bool OffersService::EndlessGiftGuideDue() {
    EndlessGiftManager* gift = EndlessGiftManager::Instance();
    // Without player data the level counts as 0, which keeps the guide back for any unlock level
    // above 0.
    const int level = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    return !gift->EndlessGiftGuideDone() && level >= gift->GetUnlockLevel() && gift->EndlessGiftIsActive();
}

void OffersService::EndlessGiftGuideDone() { EndlessGiftManager::Instance()->SetEndlessGiftGuideDone(true); }

void OffersService::EndlessGiftStepPaid(const std::string& productId) {
    EndlessGiftManager::Instance()->ApplicationQuitBeforeBuyFinish(productId);
}

void OffersService::IceBreakOffer(int levelNumber, int timing) { IceBreakManager::Instance()->TryShowIceBreakBundle(levelNumber, timing); }

void OffersService::LevelStartOffers(int levelNumber) {
    // The holiday pack is asked first, and the loop pack is asked whatever came of it.
    HolidayPackManager::Instance()->ShowHolidayPackBundle(true, levelNumber);
    LoopPackManager::Instance()->ShowLoopPackBundle(true, levelNumber);
}

void OffersService::LoopPackEnded(bool bought, const std::string& productId) {
    LoopPackManager::Instance()->PackEnded(bought, productId);
}

}  // namespace lexora
