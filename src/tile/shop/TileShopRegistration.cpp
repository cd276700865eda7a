#include "tile/shop/TileShopRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tile/shop/UITilePropPack.h"
#include "tile/shop/UITilePropShop.h"
#include "tile/shop/UITileShopEntry.h"
#include "tile/shop/UITileWatchAds.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

void RegisterTileShop() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UITilePropPack>("UITilePropPack")
        .Base<PageBase>()
        .Field("closeBtn", &UITilePropPack::closeBtn)
        .Field("countDown", &UITilePropPack::countDown)
        .Field("giftRootObj", &UITilePropPack::giftRootObj)
        .Field("lockPanel", &UITilePropPack::lockPanel)
        .Field("mLoading", &UITilePropPack::mLoading);
    registry.Register<UITilePropShop>("UITilePropShop")
        .Base<PageBase>()
        .Field("countDown", &UITilePropShop::countDown)
        .Field("closeBtn", &UITilePropShop::closeBtn)
        .Field("scroll", &UITilePropShop::scroll)
        .Field("packItemObj", &UITilePropShop::packItemObj)
        .Field("lockPanel", &UITilePropShop::lockPanel)
        .Field("m_loadingObj", &UITilePropShop::m_loadingObj);
    registry.Register<UITileWatchAds>("UITileWatchAds")
        .Base<PageBase>()
        .Field("prop", &UITileWatchAds::prop)
        .Field("watchBtn", &UITileWatchAds::watchBtn)
        .Field("closeBtn", &UITileWatchAds::closeBtn);
    registry.Register<UITileShopEntry>("UITileShopEntry").Field("entry", &UITileShopEntry::entry).Field("ani", &UITileShopEntry::ani);
}

}  // namespace lexora
