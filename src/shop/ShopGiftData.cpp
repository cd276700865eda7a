/*
 * Works out the time window of a gift pack from its stored start text and the lifetime in its
 * catalogue row. The end builds on the start and the expiry check on the end, so even asking
 * whether a pack is over may rewrite its start and save the row.
 */
#include "shop/ShopGiftData.h"

#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "shop/ShopManager.h"

namespace lexora {

namespace {

void Save(const ShopGiftData& gift) {
    if (auto& db = DataManager::Instance()->LocalSQLite3Operate) db->UpdateOrInsert(gift);
}

// A start text that is a date rather than ticks ("yyyy/M/dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss").
std::optional<engine::DateTime> ParseDate(const std::string& text) {
    // Formats are tried in order and the first that parses wins; the zero date-time counts as
    // failure.
    for (const char* format : {"yyyy/M/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy/M/d H:mm:ss"}) {
        engine::DateTime t = CommonMethod::TryParseDateTime(text, format);
        if (t != GameManager::Zero() && !text.empty()) return t;
    }
    return std::nullopt;
}

}  // namespace

ShopGiftData::ShopGiftData(std::string giftId, const engine::DateTime& start)
    : GiftId(std::move(giftId)), StartTime(std::to_string(start.Ticks())) {}

const std::shared_ptr<ShopConfig>& ShopGiftData::ShopCfg() {
    if (!shopConfig) {
        shopConfig = ShopManager::SelectConfigById(GiftId);
        if (!shopConfig) engine::Debug::LogError("not find this productid :" + GiftId);
    }
    return shopConfig;
}

engine::DateTime ShopGiftData::GetStartTime() {
    const int64_t ticks = CommonMethod::TryParseLong(StartTime);
    if (ticks > 0 && ticks <= engine::DateTime::MaxTicks) return engine::DateTime(ticks);
    engine::DateTime start = GameManager::ServerTime();
    if (auto date = ParseDate(StartTime)) start = *date;
    // Stored as ticks, the start is fixed: the next call returns early instead of restarting the
    // pack.
    StartTime = std::to_string(start.Ticks());
    Save(*this);
    return start;
}

engine::DateTime ShopGiftData::GetEndTime() {
    const engine::DateTime start = GetStartTime();
    // This call also fills shopConfig, which the next line reads directly.
    if (!ShopCfg()) return start;
    return start.Add(engine::TimeSpan::FromSeconds(shopConfig->LimitTime_I));
}

// Strictly before: at the exact end the pack still runs.
bool ShopGiftData::IsOverTime() { return GetEndTime() < GameManager::ServerTime(); }

}  // namespace lexora
