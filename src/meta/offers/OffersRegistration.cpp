/*
 * Connects the offers feature to the rest of the game. RegisterOffers installs the service behind
 * OffersApi, registers the page and its step view under their component names and adds the driver
 * command, while the Init functions below pass each start-up task to its manager.
 */
#include "meta/offers/OffersRegistration.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "meta/offers/EndlessGiftManager.h"
#include "meta/offers/OfferPackManagers.h"
#include "meta/offers/OffersApi.h"
#include "meta/offers/OffersDriverCommands.h"
#include "meta/offers/OffersService.h"
#include "meta/offers/UIEndlessGift.h"

namespace lexora {

void UnregisterOffers() {
}

void RegisterOffers() {
    // Replaces the absent answers, under which the entrance is hidden and offer calls do nothing.
    OffersApi::Install(std::make_shared<OffersService>());
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIEndlessGift>("UIEndlessGift").Base<PageBase>();
    r.Register<UIEndlessGiftRewardItem>("UIEndlessGiftRewardItem").Base<ScrollMoveItem>();
    AddOffersDriverCommands();
}

void InitHolidayPacks() { HolidayPackManager::Instance()->Init(); }
void InitIceBreak() { IceBreakManager::Instance()->Init(); }
void InitLoopPacks() { LoopPackManager::Instance()->Init(); }
void InitEndlessGift() { EndlessGiftManager::Instance()->Init(); }

}  // namespace lexora
