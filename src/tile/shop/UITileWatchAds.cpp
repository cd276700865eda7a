#include "tile/shop/UITileWatchAds.h"

#include "ads/AdvertsApi.h"
#include "app/core/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "tile/shop/TileShopOffers.h"

namespace lexora {

void UITileWatchAds::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { OnClickClose(); });
    if (engine::Button* b = watchBtn.Get()) b->onClick.AddListener(this, [this] { OnClickWatch(); });
}

void UITileWatchAds::OnBeginOpen(bool pIsBack) {
    // The play page's clock stops before the page shows.
    EventDispatcher::TriggerEvent<EventKey::E_TileGameTimeFreeze>();
    PageBase::OnBeginOpen(pIsBack);
    const ShopOffer* offer = pageParam.As<ShopOffer>();
    itemData = offer ? std::optional<ShopOffer>(*offer) : std::nullopt;
    if (itemData && !itemData->listProps.empty()) {
        TilePropIcon::Show(prop.Get(), itemData->listProps.front().Id);
    } else {
        TilePropIcon::Show(prop.Get(), 0);
    }
}

void UITileWatchAds::OnClickClose() { Close(); }

void UITileWatchAds::OnBeginClose() {
    // However the page closes (its button or the back key), the play page goes on.
    EventDispatcher::TriggerEvent<EventKey::E_TileGameContinue>();
    PageBase::OnBeginClose();
}

void UITileWatchAds::OnClickWatch() {
    AdvertsApi::Current().ShowRewardVideo(TileShopOffers::PlacementOf(ShopApi::Current().PurchaseAddress()));
}

}  // namespace lexora
