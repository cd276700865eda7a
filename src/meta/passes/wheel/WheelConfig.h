// The lucky wheel's configuration row (one row of WheelConfig per weekly wheel id), the entry of a prize
// pool, and the text forms inside the row: prize lists "id,count&id,count", pool lists
// "id,count,weight&..." and number lists "10&30&60".
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "data/records/SyncBase.h"

namespace lexora {

enum class WheelBuyItemType : int32_t { HeadFrameChip = 0, HeadIconChip = 1 };

class WheelConfig : public SyncBase {
    LEXORA_SYNC_RECORD(WheelConfig)
public:
    int32_t Id = 0;
    // Carried in the row; the window comes from constant 30.
    std::string startTime;
    std::string endTime;
    int32_t unlockLevel = 0;
    int32_t freeCountEveryday = 0;
    // Won levels that earn one free spin.
    int32_t levelCountToFree = 0;
    // Coins of a paid spin.
    int32_t price = 0;
    // Spin counts at which the boxes open ("10&30&60"); the last is the bar's length.
    std::string giftCount;
    // One prize list per box, joined with "_".
    std::string giftItems;
    // The eight painted prizes in slot order.
    std::string showItems;
    std::string freePoolItems;
    std::string coinPoolItems;
    std::string welfarePoolItems;
    // The featured chip and its kind (WheelBuyItemType), the coins of one chip after the wheel, and the
    // hours after the window's end during which the chips are offered.
    int32_t buyItemID = 0;
    int32_t buyItemType = 0;
    int32_t itemPrice = 0;
    int32_t buyLimitTime = 0;
    // "id,count,weight" in place of the chip when its frame or icon was complete at the wheel's start,
    // and the box rewards in that case.
    std::string replaceItem;
    std::string replaceGiftItems;

    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(WheelConfig, SyncColumn::Of(0, "Id", &WheelConfig::Id), SyncColumn::Of(1, "startTime", &WheelConfig::startTime),
                    SyncColumn::Of(2, "endTime", &WheelConfig::endTime), SyncColumn::Of(3, "unlockLevel", &WheelConfig::unlockLevel),
                    SyncColumn::Of(4, "freeCountEveryday", &WheelConfig::freeCountEveryday),
                    SyncColumn::Of(5, "levelCountToFree", &WheelConfig::levelCountToFree),
                    SyncColumn::Of(6, "price", &WheelConfig::price), SyncColumn::Of(7, "giftCount", &WheelConfig::giftCount),
                    SyncColumn::Of(8, "giftItems", &WheelConfig::giftItems), SyncColumn::Of(9, "showItems", &WheelConfig::showItems),
                    SyncColumn::Of(10, "freePoolItems", &WheelConfig::freePoolItems),
                    SyncColumn::Of(11, "coinPoolItems", &WheelConfig::coinPoolItems),
                    SyncColumn::Of(12, "welfarePoolItems", &WheelConfig::welfarePoolItems),
                    SyncColumn::Of(13, "buyItemID", &WheelConfig::buyItemID), SyncColumn::Of(14, "buyItemType", &WheelConfig::buyItemType),
                    SyncColumn::Of(15, "itemPrice", &WheelConfig::itemPrice), SyncColumn::Of(16, "buyLimitTime", &WheelConfig::buyLimitTime),
                    SyncColumn::Of(17, "replaceItem", &WheelConfig::replaceItem),
                    SyncColumn::Of(18, "replaceGiftItems", &WheelConfig::replaceGiftItems))

// One prize of a pool with its remaining weight; each draw of it takes one weight off.
class WheelPoolItem {
public:
    static constexpr char SPLIT = ',';

    WheelPoolItem() = default;
    WheelPoolItem(int pPropID, int pPropCount, int pWeight) : propID(pPropID), propCount(pPropCount), weight(pWeight) {}

    // "id,count,weight" with exactly three fields (a field that is no number reads 0, logged); none
    // otherwise, logged.
    static std::optional<WheelPoolItem> Parse(const std::string& pString);
    // "id,count,weight"; index and isWelfare are not part of it.
    std::string ToString() const;

    int index = 0;
    int propID = 0;
    int propCount = 0;
    int weight = 0;
    bool isWelfare = false;
};

// A pool list: every entry that parses, its position in the list as index; with a replacement, an entry
// of the chip's id takes the replacement's place (same index; left out when the replacement is no entry).
std::vector<WheelPoolItem> ParseWheelPoolItems(const std::string& text, std::optional<int> chipId = std::nullopt,
                                               const std::string& replaceItem = "");
// The entries' text forms joined with "&".
std::string WheelPoolItemsToString(const std::vector<WheelPoolItem>& pool);
// The sum of the remaining weights (64-bit: a pool never overflows it).
int64_t WheelPoolWeight(const std::vector<WheelPoolItem>& pool);
// One draw without replacement: r uniform in [0, total), the first entry whose running weight exceeds r
// is drawn and loses one weight. None when the pool has no weight ("Unexpected!" is logged).
std::optional<WheelPoolItem> TakePool(std::vector<WheelPoolItem>& pool, std::mt19937& generator);

}  // namespace lexora
