// What other folders may ask of the endless gift chain and the offer packs: the chain's entrance on the
// play page and its guide, a paid step granted by the shop, the packs offered around a level (ice-break,
// holiday, loop) and a loop pack that left the shop's gift list. The feature installs it from its Register function; until then it is absent.
#pragma once

#include <optional>
#include <string>

#include "app/core/Port.h"
#include "engine/DateTime.h"

namespace lexora {

// The endless gift's entrance on the prop bar: whether its current reward is paid, the progress towards
// it and the progress it needs, and when the gift chain ends (server time).
struct EndlessGiftEntrance {
    bool paid = false;
    int progress = 0;
    int needed = 0;
    engine::DateTime endTime;
};

class OffersApi : public Port<OffersApi> {
public:
    // The entrance on the prop bar; none while it is hidden (not active, its guide not done, or completed).
    virtual std::optional<EndlessGiftEntrance> EndlessGift() = 0;
    // The end of the current window (server time); none before a window was seen.
    virtual std::optional<engine::DateTime> EndlessGiftEndTime() = 0;
    // The guide of the entrance is due (not done, the function unlocked, a window active); marks it done.
    virtual bool EndlessGiftGuideDue() = 0;
    virtual void EndlessGiftGuideDone() = 0;
    // The shop granted a pay step's product (in the grant's own writes): the chain moves past the step when
    // that step's purchase was started here and it is still the current one.
    virtual void EndlessGiftStepPaid(const std::string& productId) = 0;
    // The ice-break pack of the level number (timing 0 at the start, 1 after the win); the holiday and loop
    // packs at the start; a loop pack left the gift list (bought or run out).
    virtual void IceBreakOffer(int levelNumber, int timing) = 0;
    virtual void LevelStartOffers(int levelNumber) = 0;
    virtual void LoopPackEnded(bool bought, const std::string& productId) = 0;

    class Absent;
};

class OffersApi::Absent : public OffersApi {
public:
    std::optional<EndlessGiftEntrance> EndlessGift() override { return std::nullopt; }
    std::optional<engine::DateTime> EndlessGiftEndTime() override { return std::nullopt; }
    bool EndlessGiftGuideDue() override { return false; }
    void EndlessGiftGuideDone() override {}
    void EndlessGiftStepPaid(const std::string&) override {}
    void IceBreakOffer(int, int) override {}
    void LevelStartOffers(int) override {}
    void LoopPackEnded(bool, const std::string&) override {}
};

}  // namespace lexora
