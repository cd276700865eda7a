// The endless gift's and the offer packs' answers to the game (OffersApi), from their managers.
#pragma once

#include "meta/offers/OffersApi.h"

namespace lexora {

class OffersService : public OffersApi {
public:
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
