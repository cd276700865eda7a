/*
 * Enters the tile shop's four components in the engine's ComponentRegistry under string names
 * equal to their class names; three of them also name PageBase as their base.
 */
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
        .Base<PageBase>();
    registry.Register<UITilePropShop>("UITilePropShop")
        .Base<PageBase>();
    registry.Register<UITileWatchAds>("UITileWatchAds")
        .Base<PageBase>();
    // Registered without a base, unlike the three pages above, so no PageBase link is declared for
    // it.
    registry.Register<UITileShopEntry>("UITileShopEntry");
}

}  // namespace lexora
