/*
 * Connects the home gifts to the rest of the game. RegisterGifts installs the interfaces, page
 * components and driver command, while the two Init functions start the managers later, as
 * start-up tasks.
 */
#include "meta/gifts/GiftsRegistration.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "meta/gifts/CompensateManager.h"
#include "meta/gifts/GiftsDriverCommands.h"
#include "meta/gifts/GiftsService.h"
#include "meta/gifts/ReturnRewardManager.h"
#include "meta/gifts/SignInGift.h"
#include "meta/gifts/UICompensateGift.h"
#include "meta/gifts/UIDailyReward.h"
#include "meta/gifts/UIWelcomeGift.h"

namespace lexora {

void UnregisterGifts() {
}

void RegisterGifts() {
    // These services can be installed before the managers start, because they look the managers up
    // on each call and answer with nothing until then.
    GiftsApi::Install(std::make_shared<GiftsService>());
    ReturnRewardRecord::Install(std::make_shared<GiftsReturnRewardRecord>());
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // Handlers are registered under text names, so renaming a C++ method must leave its string
    // unchanged.
    r.Register<UIDailyReward>("UIDailyReward")
        .Base<PageBase>()
        .Method("OnClickClose", &UIDailyReward::OnClickClose);
    r.Register<UIWelcomeGift>("UIWelcomeGift")
        .Base<PageBase>()
        .Method("OnClickClaimButton", &UIWelcomeGift::OnClickClaimButton);
    r.Register<UICompensateGift>("UICompensateGift").Base<PageBase>();
    AddGiftsDriverCommands();
}

void InitReturnReward() {
    ReturnRewardManager::Instance()->Init();
    SignInGift::GrantPending();
}

void InitCompensate() { CompensateManager::Instance()->Init(); }

}  // namespace lexora
