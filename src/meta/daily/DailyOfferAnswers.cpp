// The endless gift's and the offer packs' questions of the daily interface, answered by the offers.
#include "meta/daily/DailyService.h"
#include "meta/offers/OffersApi.h"

namespace lexora {

// These answers keep no state of their own: each call asks OffersApi::Current() afresh, so
// whichever offers object is current at that moment gives the answer, and the arguments and
// results pass through unchanged.
std::optional<EndlessGiftEntrance> DailyService::EndlessGift() { return OffersApi::Current().EndlessGift(); }

std::optional<engine::DateTime> DailyService::EndlessGiftEndTime() { return OffersApi::Current().EndlessGiftEndTime(); }

bool DailyService::EndlessGiftGuideDue() { return OffersApi::Current().EndlessGiftGuideDue(); }

void DailyService::EndlessGiftGuideDone() { OffersApi::Current().EndlessGiftGuideDone(); }

void DailyService::EndlessGiftStepPaid(const std::string& productId) { OffersApi::Current().EndlessGiftStepPaid(productId); }

void DailyService::IceBreakOffer(int levelNumber, int timing) { OffersApi::Current().IceBreakOffer(levelNumber, timing); }

void DailyService::LevelStartOffers(int levelNumber) { OffersApi::Current().LevelStartOffers(levelNumber); }

// The product id is forwarded whether or not the pack was bought, so the offers decide what either
// ending means.
void DailyService::LoopPackEnded(bool bought, const std::string& productId) { OffersApi::Current().LoopPackEnded(bought, productId); }

}  // namespace lexora
