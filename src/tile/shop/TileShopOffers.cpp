/*
 * Answers the tile prop pages' catalogue questions from fixed tables. A buy address leads through
 * its request row to a location, whose offers ShopApi supplies and which are searched for the
 * wanted prop; a play mode indexes straight into a list of locations. Purchase counts live in
 * DataManager under the product id, so the count functions hold no state and read the archive on
 * each call. Icons are found by prop id and put on an Image, which is cleared and switched off
 * when there is none.
 */
#include "tile/shop/TileShopOffers.h"

#include <algorithm>
#include <iterator>

#include "data/archive/DataManager.h"
#include "engine/ui/Image.h"
#include "tile/TilePropManager.h"

namespace lexora {

namespace {

// Columns: buyAddress, location, propId, placement. Look rows up by address, not by prop: 19002
// stands at address 6 with location 3 and again at address 25 with location 16.
constexpr TilePackRequest kRequests[] = {
    {6, 3, 19002, 19},   {7, 3, 19003, 20},   {8, 3, 19004, 21},   {9, 5, 19006, 22},   {10, 5, 19007, 23},
    {11, 5, 19008, 24},  {12, 7, 19009, 25},  {13, 7, 19010, 26},  {14, 7, 19011, 27},  {15, 10, 19020, 29},
    {16, 10, 19021, 30}, {17, 10, 19022, 31}, {18, 10, 19023, 32}, {19, 11, 19024, 33}, {20, 11, 19025, 34},
    {21, 11, 19026, 35}, {22, 13, 19029, 37}, {23, 13, 19027, 36}, {24, 13, 19028, 38}, {25, 16, 19002, 41},
    {26, 16, 19003, 42}, {27, 16, 19004, 43}, {28, 18, 19036, 47}, {29, 18, 19037, 48}, {30, 18, 19038, 49},
};

// By play mode 0 to 7.
constexpr int kShopLocations[] = {2, 4, 6, 9, 12, 14, 15, 19};
// The lists the weekly reset covers, in its order: the triple, Pebblix and flip shop and pack lists.
constexpr int kResetLocations[] = {2, 3, 15, 16, 4, 5};

struct Icon {
    int id;
    const char* sprite;
};
constexpr Icon kIcons[] = {
    {19001, "wtile_01_heart"},  {19002, "icon_return"},     {19003, "wtile_01_Prop02"}, {19004, "wtile_01_Prop01"},
    {19006, "Flip_icon01"},     {19007, "Flip_icon02"},     {19008, "Flip_icon03"},     {19009, "wtile_01_Propsd"},
    {19010, "wtile_01_Prop02"}, {19011, "Majiang_icon"},    {19020, "Match_icon01"},    {19021, "Match_icon02"},
    {19022, "Match_icon03"},    {19023, "Match_icon04"},    {19024, "wtile_01_Prop01"}, {19025, "icon_shuaxin"},
    {19026, "icon_bomb"},       {19027, "wtile_01_Prop01"}, {19028, "icon_return"},     {19029, "Match_icon02"},
    {19036, "ScrewHole"},       {19037, "ScrewHammer"},     {19038, "ScrewToolbox"},
};

}  // namespace

// The result points into the static table, so it stays valid and must not be freed.
const TilePackRequest* TileShopOffers::RequestOf(int buyAddress) {
    for (const TilePackRequest& r : kRequests) {
        if (r.buyAddress == buyAddress) return &r;
    }
    return nullptr;
}

AdAddress TileShopOffers::PlacementOf(int buyAddress) {
    const TilePackRequest* r = RequestOf(buyAddress);
    return AdAddress{r ? r->placement : kBuyCoinPlacement};
}

std::optional<ShopOffer> TileShopOffers::PackFor(int buyAddress) {
    const TilePackRequest* r = RequestOf(buyAddress);
    if (!r) return std::nullopt;
    // Address 15 gives location 10 and prop 19020, so the first offer there that grants 19020
    // first is taken. An offer without props is passed over before front() is touched.
    for (ShopOffer& offer : ShopApi::Current().LocationOffers(r->location)) {
        if (!offer.listProps.empty() && offer.listProps.front().Id == r->propId) return std::move(offer);
    }
    return std::nullopt;
}

int TileShopOffers::ShopLocationOf(int playMode) {
    // The table's size bounds the index: mode 7 gives 19, while 8 and -1 both give -1.
    return playMode >= 0 && playMode < static_cast<int>(std::size(kShopLocations)) ? kShopLocations[playMode] : -1;
}

bool TileShopOffers::IsShopLocation(int location) {
    return std::find(std::begin(kShopLocations), std::end(kShopLocations), location) != std::end(kShopLocations);
}

std::vector<ShopOffer> TileShopOffers::ShopOffersOf(int playMode) {
    const int location = ShopLocationOf(playMode);
    // An unknown mode ends here, so -1 is never sent to the catalogue as a location.
    if (location < 0) return {};
    std::vector<ShopOffer> offers = ShopApi::Current().LocationOffers(location);
    std::erase_if(offers, [](const ShopOffer& o) { return !IsShopLocation(o.showLocation); });
    return offers;
}

int TilePackCounts::Remaining(const std::string& productId) {
    return DataManager::Instance()->GetInt(productId, TilePropManager::MaxPackNum);
}

// With nothing stored Remaining gives 99, so the first purchase writes 98. No lower bound is
// applied here; TilePackPurchase::Buy turns away a pack with fewer than 1 left.
void TilePackCounts::Lower(const std::string& productId) { DataManager::Instance()->SetInt(productId, Remaining(productId) - 1); }

void TilePackCounts::ResetForActivity(int eventId) {
    DataManager* data = DataManager::Instance();
    // The default -1 means no activity is stored yet. The same id again returns here, which keeps
    // the counts lowered during that activity.
    if (data->GetInt(kActivityKey, -1) == eventId) return;
    data->SetInt(kActivityKey, eventId);
    // Only these lists: the other modes' counters are deliberately never reset (see the class comment).
    for (int location : kResetLocations) {
        for (const ShopOffer& offer : ShopApi::Current().LocationOffers(location)) data->SetInt(offer.productId, TilePropManager::MaxPackNum);
    }
}

const char* TilePropIcon::SpriteName(int propId) {
    for (const Icon& icon : kIcons) {
        if (icon.id == propId) return icon.sprite;
    }
    return nullptr;
}

void TilePropIcon::Show(engine::Image* image, int propId) {
    if (!image) return;
    const char* sprite = SpriteName(propId);
    if (!sprite) {
        // Sprite and name are both cleared, so nothing of an earlier prop stays on a reused image.
        image->SetSprite(nullptr);
        image->SetSpriteName("");
        image->SetEnabled(false);
        return;
    }
    image->LoadSprite(std::string(kAtlas) + "/" + sprite);
    // Needed because an earlier id without an icon may have disabled this image.
    image->SetEnabled(true);
}

}  // namespace lexora
