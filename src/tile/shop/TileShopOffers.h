// What the tile activity's prop pages sell. For each buy address of a tile prop: the catalogue location
// of its single-prop packs, the prop such a pack grants first and the rewarded-video placement of the
// advert offer. For each play mode: the location of its multi-prop packs. The remaining purchases of
// every pack (99 a week) and the icons of the tile props.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "shop/ShopApi.h"

namespace engine {
class Image;
}

namespace lexora {

struct TilePackRequest {
    int buyAddress;
    int location;   // catalogue location of the single-prop packs
    int propId;     // the pack's first prop
    int placement;  // the advert offer's rewarded-video placement
};

class TileShopOffers {
public:
    static constexpr int kBuyCoinPlacement = 4;

    // The row of a buy address (6 BuyTileUndo ... 30 BuyScrewExtraBox); none for any other value.
    static const TilePackRequest* RequestOf(int buyAddress);
    // The advert offer's placement for the buy address; 4 (BuyCoin) for one without a pack.
    static AdAddress PlacementOf(int buyAddress);
    // The first row of the request's list whose first prop is the request's prop; none when the address
    // names no pack or the list has no such row.
    static std::optional<ShopOffer> PackFor(int buyAddress);
    // The location of the play mode's multi-prop packs (0 -> 2, 1 -> 4, ..., 7 -> 19); -1 for another mode.
    static int ShopLocationOf(int playMode);
    // One of the eight multi-prop pack locations 2, 4, 6, 9, 12, 14, 15 and 19.
    static bool IsShopLocation(int location);
    // The rows of the play mode's list that stand at a multi-prop pack location, in list order.
    static std::vector<ShopOffer> ShopOffersOf(int playMode);
    // The discount badge's number: the original price truncated toward zero.
    static int DiscountOf(const ShopOffer& offer) { return static_cast<int>(offer.originalPrice); }
};

// How many more times each pack may be bought: an archive entry under the pack's product id (a bound
// value of the key-value table, whatever the id holds), 99 while none is stored.
class TilePackCounts {
public:
    static constexpr const char* kActivityKey = "TileActivityId";

    static int Remaining(const std::string& productId);
    // One purchase: the stored count lowered by one.
    static void Lower(const std::string& productId);
    // At the opening of the prop shop: in an activity other than the stored one, the activity is stored
    // and every pack of the triple, Pebblix and flip lists (locations 2, 3, 15, 16, 4 and 5) gets 99
    // again. The packs of the mahjong, 3D tile, block, jam and screw lists are deliberately left alone:
    // their counts start at 99 only while none is stored and never come back once lowered.
    static void ResetForActivity(int eventId);
};

class TilePropIcon {
public:
    static constexpr const char* kAtlas = "Atlas/TileProp";
    // The icon's sprite name in the atlas; nullptr for an id without an icon.
    static const char* SpriteName(int propId);
    // Shows the prop's icon on the image; an id without an icon shows nothing.
    static void Show(engine::Image* image, int propId);
};

}  // namespace lexora
