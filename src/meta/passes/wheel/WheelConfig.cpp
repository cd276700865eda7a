/*
 * Converts the wheel's text lists to pool entries and back, and draws from them by weight. A pool
 * is parsed once, loses weight through TakePool and is written out again with the weights that
 * remain, so the text form is also how a half-used pool is stored. Entries that fail to parse are
 * logged and left out rather than failing the list.
 */
#include "meta/passes/wheel/WheelConfig.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"

namespace lexora {

std::string WheelConfig::ToString() const {
    std::string text = "WheelConfig : Id = " + std::to_string(Id);
    bool first = true;
    for (const SyncColumn& column : SyncColumns()) {
        // The first column is Id, already written at the head of the text.
        if (first) {
            first = false;
            continue;
        }
        text += ", " + column.info.Name + " = " + ValueText(column.info.Get(*this));
    }
    return text;
}

std::optional<WheelPoolItem> WheelPoolItem::Parse(const std::string& pString) {
    const std::vector<std::string> fields = CommonMethod::TryParseListString(pString, SPLIT);
    if (fields.size() != 3) {
        Log::Error("WheelPoolItem.Parse: Prop format wrong!");
        return std::nullopt;
    }
    return WheelPoolItem(CommonMethod::TryParseInt(fields[0]), CommonMethod::TryParseInt(fields[1]), CommonMethod::TryParseInt(fields[2]));
}

std::string WheelPoolItem::ToString() const {
    return std::to_string(propID) + SPLIT + std::to_string(propCount) + SPLIT + std::to_string(weight);
}

std::vector<WheelPoolItem> ParseWheelPoolItems(const std::string& text, std::optional<int> chipId, const std::string& replaceItem) {
    std::vector<WheelPoolItem> pool;
    if (text.empty()) return pool;
    const std::vector<std::string> entries = CommonMethod::TryParseListString(text, '&');
    for (size_t i = 0; i < entries.size(); ++i) {
        std::optional<WheelPoolItem> item = WheelPoolItem::Parse(entries[i]);
        if (!item) continue;
        // The replacement brings its own count and weight, so the odds of that slot follow the
        // replacement and not the chip.
        if (chipId && item->propID == *chipId) {
            item = WheelPoolItem::Parse(replaceItem);
            if (!item) continue;
        }
        // The index is the position in the text, counted over bad entries too: if the second of
        // three fails, the others keep 0 and 2.
        item->index = static_cast<int>(i);
        pool.push_back(*item);
    }
    return pool;
}

std::string WheelPoolItemsToString(const std::vector<WheelPoolItem>& pool) {
    std::string text;
    for (const WheelPoolItem& item : pool) text += (text.empty() ? "" : "&") + item.ToString();
    return text;
}

int64_t WheelPoolWeight(const std::vector<WheelPoolItem>& pool) {
    int64_t total = 0;
    for (const WheelPoolItem& item : pool) total += item.weight;
    return total;
}

std::optional<WheelPoolItem> TakePool(std::vector<WheelPoolItem>& pool, std::mt19937& generator) {
    const int64_t total = WheelPoolWeight(pool);
    int64_t r = 0;
    if (total > 0) r = std::uniform_int_distribution<int64_t>(0, total - 1)(generator);
    int64_t sum = 0;
    for (WheelPoolItem& item : pool) {
        sum += item.weight;
        // Weights 2, 0, 3 give r from 0 to 4: r = 1 stops at the first entry (2 > 1), r = 2 passes
        // the first two (2 is not above 2) and stops at the third (5 > 2). The entry returned is a
        // copy that already carries the lowered weight.
        if (sum > r && item.weight > 0) {
            --item.weight;
            return item;
        }
    }
    Log::Error("Unexpected!");
    return std::nullopt;
}

}  // namespace lexora
