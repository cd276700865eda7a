// The welcome gift page "UIWelcomeGift": a new player's one-time coins (constant 10). The coins are
// granted when the page first opens, together with the archive flag "ClaimedWelcomeGift" (one archive
// transaction; the cloud user record's field follows), and never again: not on a return from its own
// reward page, not at a later opening. The claim button closes the page and shows the coins on the
// reward page, which only displays them.
#pragma once

#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class UIWelcomeGift : public PageBase {
public:
    static constexpr int kCountText = 70415;
    static constexpr const char* kClaimedKey = "ClaimedWelcomeGift";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClickClaimButton();

    // Grants the gift when it was not given yet (the flag is tested and set in one step); the coins
    // granted, 0 when it had been given.
    static int GiveOnce();

    int GoldCount() const { return mGoldCount; }

    engine::Handle<engine::Text> rewardCount;

private:
    int mGoldCount = 0;
    bool claimPressed_ = false;

    LEXORA_FIELDS(UIWelcomeGift, rewardCount);
};

}  // namespace lexora
