// A frame-shop purchase as one step: the frame coins are taken and the purchase is noted in one archive
// transaction, then the chips are granted and the note cleared. A start after a kill in between grants
// what the note still holds (the chips of a frame already earned change nothing), so coins and chips
// are both done or neither.
#pragma once

namespace lexora {

class HeadFramePurchase {
public:
    static constexpr const char* kPendingKey = "HeadFrameShopPending";
    // False (nothing changed) when the coins do not suffice.
    static bool Buy(int chipId, int count, int cost);
    // Grants a purchase a kill left noted; run at start-up.
    static void GrantPending();
};

}  // namespace lexora
