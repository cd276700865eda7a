// The catalogue side of the shop: which table the player reads, the lists per page, the reference
// product and short list, prices.
#include "shop/ShopManager.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "platform/NativeBridge.h"
#include "shop/PlayerBehaiverData.h"

namespace lexora {

namespace {

// ISO 4217 code -> the symbol shown before a store price. The right-to-left mark (U+200F) ends the
// Arabic-script symbols, all but that of AED followed by a blank.
const std::unordered_map<std::string, std::string>& Currencies() {
    static const std::unordered_map<std::string, std::string> table = {
        {"AED", "د.إ.\u200F"}, {"AFN", "؋ "}, {"ALL", "Lek"}, {"AMD", "դր."}, {"ARS", "$"}, {"AUD", "$"},
        {"AZN", "man."}, {"BAM", "KM"}, {"BDT", "৳"}, {"BGN", "лв."}, {"BHD", "د.ب.\u200F "}, {"BND", "$"},
        {"BOB", "$b"}, {"BRL", "R$"}, {"BYR", "р."}, {"BZD", "BZ$"}, {"CAD", "$"}, {"CHF", "fr."}, {"CLP", "$"},
        {"CNY", "¥"}, {"COP", "$"}, {"CRC", "₡"}, {"CSD", "Din."}, {"CZK", "Kč"}, {"DKK", "kr."}, {"DOP", "RD$"},
        {"DZD", "DZD"}, {"EEK", "kr"}, {"EGP", "ج.م.\u200F "}, {"ETB", "ETB"}, {"EUR", "€"}, {"GBP", "£"},
        {"GEL", "Lari"}, {"GTQ", "Q"}, {"HKD", "HK$"}, {"HNL", "L."}, {"HRK", "kn"}, {"HUF", "Ft"}, {"IDR", "Rp"},
        {"ILS", "₪"}, {"INR", "रु"}, {"IQD", "د.ع.\u200F "}, {"IRR", "ريال "}, {"ISK", "kr."}, {"JMD", "J$"},
        {"JOD", "د.ا.\u200F "}, {"JPY", "¥"}, {"KES", "S"}, {"KGS", "сом"}, {"KHR", "៛"}, {"KRW", "₩"},
        {"KWD", "د.ك.\u200F "}, {"KZT", "Т"}, {"LAK", "₭"}, {"LBP", "ل.ل.\u200F "}, {"LKR", "රු."}, {"LTL", "Lt"},
        {"LVL", "Ls"}, {"LYD", "د.ل.\u200F "}, {"MAD", "د.م.\u200F "}, {"MKD", "ден."}, {"MNT", "₮"}, {"MOP", "MOP$"},
        {"MVR", "ރ."}, {"MXN", "$"}, {"MYR", "RM"}, {"NIO", "N"}, {"NOK", "kr"}, {"NPR", "रु"}, {"NZD", "$"},
        {"OMR", "ر.ع.\u200F "}, {"PAB", "B/."}, {"PEN", "S/."}, {"PHP", "PhP"}, {"PKR", "Rs"}, {"PLN", "zł"},
        {"PYG", "Gs"}, {"QAR", "ر.ق.\u200F "}, {"RON", "lei"}, {"RSD", "Din."}, {"RUB", "р."}, {"RWF", "RWF"},
        {"SAR", "ر.س.\u200F "}, {"SEK", "kr"}, {"SGD", "$"}, {"SYP", "ل.س.\u200F "}, {"THB", "฿"}, {"TJS", "т.р."},
        {"TMT", "m."}, {"TND", "د.ت.\u200F "}, {"TRY", "TL"}, {"TTD", "TT$"}, {"TWD", "NT$"}, {"UAH", "₴"},
        {"USD", "$"}, {"UYU", "$U"}, {"UZS", "so'm"}, {"VEF", "Bs. F."}, {"VND", "₫"}, {"XOF", "XOF"},
        {"YER", "ر.ي.\u200F "}, {"ZAR", "R"}, {"ZWL", "Z$"},
    };
    return table;
}

// SelectConfigById uses this so that a single row comes from the same catalogue as the lists.
std::string CatalogueSuffix() { return ShopManager::IsNewShopConfigPlayer() ? "_New" : ""; }

// SQL binds AND before OR, so the conditions read as (Type > 2 AND Type < 5) OR 9 OR 10 OR 11:
// types 3, 4, 9, 10 and 11, plus 14 with the mini pass. The first three lists run in parallel, and
// there is one connector fewer than there are conditions; a new type needs an entry in all four.
std::vector<std::shared_ptr<ShopConfig>> RowsOfTypes(bool withMiniPass) {
    std::vector<std::string> names = {"Type", "Type", "Type", "Type", "Type"};
    std::vector<std::string> ops = {">", "<", "=", "=", "="};
    std::vector<Value> values = {Value(int32_t(2)), Value(int32_t(5)), Value(int32_t(9)), Value(int32_t(10)), Value(int32_t(11))};
    std::vector<std::string> connectors = {"AND", "OR", "OR", "OR"};
    if (withMiniPass) {
        names.push_back("Type");
        ops.push_back("=");
        values.push_back(Value(int32_t(14)));
        connectors.push_back("OR");
    }
    return ShopManager::SelectConfigArrayT(names, ops, values, connectors);
}

std::vector<std::shared_ptr<ShopConfig>> RowsOfType(int type) {
    return ShopManager::SelectConfigArrayT({"Type"}, {"="}, {Value(int32_t(type))}, {});
}

// Leaves out 8, the bingo shop, whose packs have a type and a list of their own, and 17, which
// ShowLocation does not define.
bool IsTypeTenLocation(int location) { return location >= 2 && location <= 19 && location != 8 && location != 17; }

}  // namespace

// True when the install time lies in the configured window, written as two dates joined by '&',
// both ends included. An empty window or a missing half means the ordinary catalogue. Nothing is
// cached: each catalogue query evaluates it again.
bool ShopManager::IsNewShopConfigPlayer() {
    const engine::DateTime install =
        CommonMethod::TryParseDateTime(DataManager::Instance()->GetString("InstallApkTime", ""), "yyyy-MM-dd HH:mm:ss");
    const std::string window = ConstantData::Instance()->GetConstantData(ConstantID::E_IsUseNewShopConfig);
    if (window.empty()) return false;
    const auto parts = CommonMethod::TryParseListString(window, '&');
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return false;
    const engine::DateTime from = CommonMethod::TryParseDateTime(parts[0], DATETIME_FORMAT);
    const engine::DateTime to = CommonMethod::TryParseDateTime(parts[1], DATETIME_FORMAT);
    return install >= from && install <= to;
}

std::shared_ptr<ShopConfig> ShopManager::SelectConfigById(const std::string& productId) {
    auto& db = DataManager::Instance()->ConfigSQLite3Operate;
    return db ? db->SelectTbyId<ShopConfig>(Value(productId), CatalogueSuffix()) : nullptr;
}

std::vector<std::shared_ptr<ShopConfig>> ShopManager::SelectConfigArrayT(const std::vector<std::string>& propertyNames,
                                                                         const std::vector<std::string>& operators,
                                                                         const std::vector<Value>& expectedValues,
                                                                         const std::vector<std::string>& connectors,
                                                                         const std::string& extraName) {
    // The new catalogue takes precedence: for its players the caller's extraName is ignored.
    const std::string suffix = IsNewShopConfigPlayer() ? "_New" : extraName;
    return DataManager::Instance()->SelectConfigArrayT<ShopConfig>(propertyNames, operators, expectedValues, connectors, suffix);
}

std::optional<platform::StoreProduct> ShopManager::StoreProductOf(const std::string& productId) const {
    // Until the shop is initialized the store service is not asked, and items are built as if the
    // product were unknown.
    if (!initialized_) return std::nullopt;
    return platform::StoreService::Current().Product(productId);
}

const ShopManager::ItemList& ShopManager::LocationDatas(ShowLocation location) const {
    // A shared empty list lets the method return a reference for a page without packs, and find,
    // unlike operator[], adds no entry to the map.
    static const ItemList none;
    auto it = locationDatas.find(static_cast<int>(location));
    return it == locationDatas.end() ? none : it->second;
}

// Both fills start here. GoldIndex and BeeIndex are taken from the list sizes, so they begin at 0
// again only when the lists are emptied first.
void ShopManager::ClearLists() {
    permanentDatas.clear();
    normalDatas.clear();
    beeDatas.clear();
    commonDatas.clear();
    miniBPDatas.clear();
    locationDatas.clear();
    bingoDatas.clear();
}

// Sorts an item into the list of its type. A type without a case lands in none of them; the
// callers add the item to permanentDatas themselves.
void ShopManager::Place(const Item& item, bool withMiniPass) {
    switch (item->Type()) {
        case ShopItemType::e_Common: commonDatas.push_back(item); break;
        case ShopItemType::e_Gold:
            // The size before the push is the item's own position, 0 for the first. It records the
            // fill order: ShrinkDataShopItems later sorts this list by price and does not
            // renumber.
            item->GoldIndex = static_cast<int>(normalDatas.size());
            normalDatas.push_back(item);
            break;
        case ShopItemType::e_Bee:
            item->BeeIndex = static_cast<int>(beeDatas.size());
            beeDatas.push_back(item);
            break;
        case ShopItemType::e_TilePack: {
            const int location = static_cast<int>(item->showLocation());
            // A pack with a page number outside the accepted ones gets no page list, though it
            // still stands in permanentDatas.
            if (IsTypeTenLocation(location)) locationDatas[location].push_back(item);
            break;
        }
        case ShopItemType::e_BingoPack: bingoDatas.push_back(item); break;
        case ShopItemType::e_MiniBP:
            if (withMiniPass) miniBPDatas.push_back(item);
            break;
        default: break;
    }
}

// Fills the lists from the catalogue alone. The items carry no store product, so PriceText shows
// their catalogue price in dollars. Mini-pass rows are not read, and the remove-ads item comes
// last, whereas StoreFill puts it first.
void ShopManager::OfflineFill() {
    ClearLists();
    for (const auto& row : RowsOfTypes(false)) {
        auto item = std::make_shared<DataShopItem>(row->ProductID, std::nullopt);
        Place(item, false);
        permanentDatas.push_back(item);
    }
    if (!CommonMethod::HaveRemoveAdsProp()) {
        permanentDatas.push_back(std::make_shared<DataShopItem>(RemoveAdProductId(), std::nullopt));
    }
    for (const auto& row : RowsOfType(2)) allTimelimitDatas.push_back(std::make_shared<DataShopItem>(row->ProductID, std::nullopt));
    for (const auto& row : RowsOfType(5)) allLoopPackDatas.push_back(std::make_shared<DataShopItem>(row->ProductID, std::nullopt));
}

void ShopManager::StoreFill() {
    ClearLists();
    // Unlike in OfflineFill, the remove-ads item is added only when the store knows its product.
    if (!CommonMethod::HaveRemoveAdsProp()) {
        if (auto product = StoreProductOf(RemoveAdProductId())) {
            permanentDatas.push_back(std::make_shared<DataShopItem>(RemoveAdProductId(), product));
        }
    }
    for (const auto& row : RowsOfTypes(true)) {
        auto product = StoreProductOf(row->ProductID);
        auto item = std::make_shared<DataShopItem>(row->ProductID, product);
        const ShopItemType type = item->Type();
        // Types 3, 4 and 9 are placed even when the store does not know them; tile, bingo and
        // mini-pass packs need a store product to enter their own list. Either way the row goes
        // into permanentDatas below.
        if (product || type == ShopItemType::e_Common || type == ShopItemType::e_Gold || type == ShopItemType::e_Bee) {
            Place(item, true);
        }
        permanentDatas.push_back(item);
    }
    // Limited and loop packs are kept without a store product as well. GetXProductId uses both
    // lists to leave out such purchases, so they have to be filled before it is called.
    for (const auto& row : RowsOfType(2)) allTimelimitDatas.push_back(std::make_shared<DataShopItem>(row->ProductID, StoreProductOf(row->ProductID)));
    for (const auto& row : RowsOfType(5)) allLoopPackDatas.push_back(std::make_shared<DataShopItem>(row->ProductID, StoreProductOf(row->ProductID)));
}

// Gift packs come first and are wrapped anew on each call, while the permanent items are shared
// with the member lists. GetDataShopItemByProductID depends on this order.
ShopManager::ItemList ShopManager::DataShopItems() {
    ItemList items;
    for (const auto& gift : giftDatas) items.push_back(std::make_shared<DataShopItem>(*gift, StoreProductOf(gift->GiftId)));
    items.insert(items.end(), permanentDatas.begin(), permanentDatas.end());
    return items;
}

// Picks the product that the short list is built around, from the player's past payments. With one
// payment of 499 cents for A and three of 199 for B, user group 1 gets A, the dearest, and other
// groups get B, the most frequent. Without usable payments it is the first bee item, then the
// first coin pack, then an empty id.
std::string ShopManager::GetXProductId() {
    struct Pay {
        std::string product;
        int cents;
    };
    std::vector<Pay> pays;
    for (const auto& [guid, pay] : PlayerBehaiverData::instance().GetUserPayDatas()) {
        const std::string& id = pay->ProductId;
        // Remove-ads purchases, and below them limited and loop packs, never become the reference
        // product.
        if (id == RemoveADProductID || id == RemoveADProductIDNew) continue;
        auto excluded = [&id](const ItemList& list) {
            return std::any_of(list.begin(), list.end(), [&id](const Item& i) { return i->ProductId() == id; });
        };
        if (excluded(allTimelimitDatas) || excluded(allLoopPackDatas)) continue;
        pays.push_back({id, pay->UsCents});
    }
    if (!pays.empty()) {
        // Dearest first. The sort is stable, so equal amounts keep the order in which the payments
        // were read.
        std::stable_sort(pays.begin(), pays.end(), [](const Pay& a, const Pay& b) { return a.cents > b.cents; });
        if (platform::NativeBridge::GetUserIDGroup() == 1) return pays.front().product;
        struct Group {
            std::string product;
            int cents;
            int count;
        };
        std::vector<Group> groups;
        for (const auto& pay : pays) {
            auto it = std::find_if(groups.begin(), groups.end(), [&pay](const Group& g) { return g.product == pay.product; });
            if (it == groups.end()) {
                // The payments arrive dearest first, so the one that opens a group carries the
                // highest amount paid for that product; later ones only raise the count.
                groups.push_back({pay.product, pay.cents, 1});
            } else {
                ++it->count;
            }
        }
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            // Frequency decides first, and the amount breaks a tie: two products bought twice each
            // are ordered by their dearest payment.
            return a.count != b.count ? a.count > b.count : a.cents > b.cents;
        });
        return groups.front().product;
    }
    if (!beeDatas.empty()) return beeDatas.front()->ProductId();
    if (!normalDatas.empty()) return normalDatas.front()->ProductId();
    return "";
}

// Builds the short list in a fixed order: gift packs, remove-ads, up to two bundles, up to two
// coin packs. It sorts the member lists in place, so other readers of commonDatas and normalDatas
// see the price order afterwards.
ShopManager::ItemList ShopManager::ShrinkDataShopItems() {
    auto byPrice = [](const Item& a, const Item& b) { return a->Price() < b->Price(); };
    std::stable_sort(commonDatas.begin(), commonDatas.end(), byPrice);
    std::stable_sort(normalDatas.begin(), normalDatas.end(), byPrice);
    // Has to follow the sorting: the fallback takes the front of normalDatas, which is the
    // cheapest coin pack only once the list is sorted.
    const std::string x = GetXProductId();
    auto positionIn = [&x](const ItemList& list) -> std::optional<size_t> {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->ProductId() == x) return i;
        }
        return std::nullopt;
    };
    ItemList result;
    if (!giftDatas.empty()) {
        std::stable_sort(giftDatas.begin(), giftDatas.end(), [](const auto& a, const auto& b) {
            // A gift pack without a catalogue row counts as type 0 and so goes behind the known
            // types, which are ordered from the highest number down.
            const int ta = a->ShopCfg() ? a->ShopCfg()->Type : 0;
            const int tb = b->ShopCfg() ? b->ShopCfg()->Type : 0;
            return ta > tb;
        });
        for (const auto& gift : giftDatas) result.push_back(std::make_shared<DataShopItem>(*gift, StoreProductOf(gift->GiftId)));
    }
    if (!CommonMethod::HaveRemoveAdsProp()) {
        result.push_back(std::make_shared<DataShopItem>(RemoveAdProductId(), StoreProductOf(RemoveAdProductId())));
    }
    // Two neighbours of a list from the first position (clamped so that both exist; one or none when
    // the list is that short).
    auto appendPair = [&result](const ItemList& list, long first) {
        const long size = static_cast<long>(list.size());
        if (size == 0) return;
        // With five items a first position of 4 becomes 3 and yields items 3 and 4. A negative
        // position, as from "size - 2" on a single item, becomes 0 and yields that one item.
        first = std::clamp(first, 0L, std::max(0L, size - 2));
        for (long i = first; i < std::min(size, first + 2); ++i) result.push_back(list[static_cast<size_t>(i)]);
    };
    // Relies on the ascending price order: the first hit is the cheapest item strictly dearer than
    // the price. An equal price does not count.
    auto firstAbove = [](const ItemList& list, float price) -> std::optional<long> {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->Price() > price) return static_cast<long>(i);
        }
        return std::nullopt;
    };
    const long commons = static_cast<long>(commonDatas.size());
    const long golds = static_cast<long>(normalDatas.size());
    if (auto i = positionIn(commonDatas)) {
        const long bundle = static_cast<long>(*i);
        // The pair is the reference bundle and the next dearer one; the dearest bundle is paired
        // with the one below it. Of four bundles, position 1 gives 1 and 2, position 3 gives 2 and
        // 3.
        appendPair(commonDatas, bundle == commons - 1 ? commons - 2 : bundle);
        auto k = firstAbove(normalDatas, commonDatas[*i]->Price());
        // The coin packs enclose the bundle's price: with packs at 1.99, 4.99, 9.99 and 19.99 and
        // a bundle at 5.99, k is 2 and the pair is 4.99 and 9.99. When the first pack is already
        // dearer, k - 1 is -1 and is clamped to 0; when none is, the two dearest are taken.
        appendPair(normalDatas, k ? *k - 1 : golds - 2);
    } else {
        // A reference that is no coin pack either, such as a bee item or an empty id, falls back
        // to position 0, the cheapest pack.
        const long j = static_cast<long>(positionIn(normalDatas).value_or(0));
        // The check guards an empty coin list, where position 0 does not exist; the price is then
        // 0.
        const float goldPrice = j < golds ? normalDatas[static_cast<size_t>(j)]->Price() : 0;
        auto k = firstAbove(commonDatas, goldPrice);
        // No bundle above the coin pack: the two dearest bundles.
        appendPair(commonDatas, !k ? commons - 2 : (*k == 0 ? 0 : *k - 1));
        // The reference coin pack and the next dearer one, or the last two when it is the dearest.
        // A single pack gives -1 here, which appendPair clamps.
        appendPair(normalDatas, j < golds - 1 ? j : golds - 2);
    }
    return result;
}

ShopManager::Item ShopManager::GetDataShopItemByProductID(const std::string& productId) {
    // This product is built straight from the store without searching the lists; when the store
    // does not know it, the search below still runs.
    if (productId == BeforeRemoveADProductID) {
        if (auto product = StoreProductOf(BeforeRemoveADProductID)) return std::make_shared<DataShopItem>(productId, product);
    }
    Item found;
    for (const auto& item : DataShopItems()) {
        // Items without a store product never match. The loop does not stop at a hit, so the last
        // match wins: a permanent item is preferred to a gift pack with the same id.
        if (item->Product() && item->Product()->id == productId) found = item;
    }
    return found;
}

std::string ShopManager::GetCurrencySymbol(const std::string& isoCode) {
    if (isoCode.empty()) return "";
    auto it = Currencies().find(isoCode);
    // An unknown code shows as "$", while an empty code gives no symbol at all.
    return it == Currencies().end() ? "$" : it->second;
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 5.0 becomes "5"
// and 4.50 becomes "4.5". The rounding also lets a float price of 4.99, held as about 4.9899998,
// print as "4.99".
std::string ShopManager::NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Store data wins, with the amount and currency of the player's store; without it the catalogue
// price is shown, which is in US dollars, hence the fixed sign.
std::string ShopManager::PriceText(const DataShopItem& item) {
    if (const auto& product = item.Product()) {
        return GetCurrencySymbol(product->metadata.isoCurrencyCode) + NumberText(product->metadata.localizedPrice);
    }
    return "$" + NumberText(item.Price());
}

}  // namespace lexora
