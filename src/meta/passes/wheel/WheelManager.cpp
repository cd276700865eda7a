/*
 * Finds the week's wheel round, keeps the player's progress in it and hands out spins and box
 * rewards. RefreshWheelData settles the stage and the config row from the server time, resets the
 * stored progress when the round is new, then loads it into the fields; the queries, spins and
 * claims rely on that result. Progress lives twice, in the fields and under the archive keys, and
 * the next refresh in an open round overwrites the fields from the archive, so a change to one
 * must be written to the other.
 */
#include "meta/passes/wheel/WheelManager.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/RewardRecovery.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/profile/ProfileApi.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

// Without a player the level is 0, which keeps the wheel shut wherever its unlock level is above
// 0.
int CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

constexpr int kFreePool = 0;
constexpr int kCoinPool = 1;
constexpr int kWelfarePool = 2;

// PoolKey, PoolText and PoolOf map the same three kinds to a pool's archive key, row text and
// field; a new kind needs a case in all three, or it falls to the welfare pool.
const char* PoolKey(int kind) {
    switch (kind) {
        case kFreePool: return WheelManager::kFreePoolItems;
        case kCoinPool: return WheelManager::kCoinPoolItems;
        default: return WheelManager::kWelfarePoolItems;
    }
}

const std::string& PoolText(const WheelConfig& row, int kind) {
    switch (kind) {
        case kFreePool: return row.freePoolItems;
        case kCoinPool: return row.coinPoolItems;
        default: return row.welfarePoolItems;
    }
}

// Read and parsed again at each call, so a changed constant takes effect without a reload; none
// when the text is malformed, which the callers treat as no wheel.
std::optional<WheelCalendar> Calendar() {
    return WheelCalendar::Parse(ConstantData::Instance()->GetConstantData(ConstantID::E_WheelOpenConfig));
}

// Surplus chips count as 0 lacking, and so does a frame without chip progress; both therefore look
// complete to StartNewWheel and to the buy stage.
int FrameChipsLeft(int frameId) {
    std::optional<ProfileApi::ChipProgress> chips = ProfileApi::Current().FrameChips(frameId);
    return chips ? std::max(0, chips->need - chips->have) : 0;
}

int IconChipsLacking(int iconId) {
    std::optional<ProfileApi::ChipProgress> chips = ProfileApi::Current().HeadIconChips(iconId);
    return chips ? std::max(0, chips->need - chips->have) : 0;
}

int LackingOfRow(int chipId, WheelBuyItemType type) {
    if (type == WheelBuyItemType::HeadIconChip) return IconChipsLacking(CommonMethod::GetHeadIconIDByChipID(chipId));
    return FrameChipsLeft(CommonMethod::GetFrameIDByChipID(chipId));
}

}  // namespace

// Everything a spin may change, to put back when it draws nothing or its coins are short.
struct WheelManager::Saved {
    std::vector<WheelPoolItem> freePool, coinPool, welfarePool;
    int passed = 0, takeFree = 0, takeCoin = 0, takeAll = 0, today = 0, boxes = 0, remain = 0;
    engine::DateTime daily;
};

// --- Start-up and events ---------------------------------------------------------------------------------

void WheelManager::Init() {
    // Set before the refresh, which returns at once while this is false.
    mInited = true;
    RefreshWheelData();
    // A second Init refreshes the data but must not subscribe again, or one finished level would
    // count twice.
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &WheelManager::OnLevelFinish);
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &WheelManager::OnLoadedOnlineDb);
    listening_ = true;
}

void WheelManager::Dispose() {
    // The handlers are bound to this object, so they have to be off the dispatcher before the
    // singleton is disposed of.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &WheelManager::OnLevelFinish);
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &WheelManager::OnLoadedOnlineDb);
        listening_ = false;
    }
    Singleton<WheelManager>::Dispose();
}

void WheelManager::OnLoadedOnlineDb() {
    // The cached rows come from the earlier database; dropping them first makes Rows read the
    // table again during the refresh.
    rows_.reset();
    RefreshWheelData();
}

const std::vector<std::shared_ptr<WheelConfig>>& WheelManager::Rows() {
    // Read on first use and kept until an online database is loaded; rows with an Id of 0 or below
    // are left out.
    if (!rows_) rows_ = Archive().SelectConfigArrayT<WheelConfig>({"Id"}, {">"}, {Value(0)}, {});
    return *rows_;
}

// --- The calendar ----------------------------------------------------------------------------------------

void WheelManager::RefreshWheelData() {
    if (!mInited) return;
    if (std::optional<AdvertsApi::WheelAdSettings> ad = AdvertsApi::Current().WheelAdRow()) {
        pADConfig = WheelAdRow{ad->freePool, ad->coinPool, ad->superPool, ad->skip};
    } else {
        pADConfig.reset();
    }
    FindCurrentWheel();
    // Outside an open round the progress fields, boxes and painted prizes keep their earlier
    // values; the buy stage needs only the row.
    if (mCurrentWheelStage != WheelStage::Open) return;
    // A differing stored id means the archive still holds another round. The reset has to come
    // before LoadProgress, which would otherwise load that round's counts and claims into this
    // one.
    if (mCurrentWheelConfig->Id != Archive().GetInt(kCurrentID, 0)) StartNewWheel();
    // Progress goes before the boxes, since LoadGiftItems marks them from the claimed list read
    // here.
    LoadProgress();
    LoadGiftItems();
    ShowItems = CommonMethod::ParsePropListString(mCurrentWheelConfig->showItems, ',', '&');
    if (ChipCollected()) {
        std::optional<PropLocalData> replacement = CommonMethod::ParsePropString(ReplaceItem(), ',');
        for (PropLocalData& prize : ShowItems) {
            // The painted prize changes in place, so slot order is kept and the wheel shows what
            // the pools really give, their chip entries being replaced by the same item.
            if (prize.Id == ChipID() && replacement) prize = PropLocalData(replacement->Id, replacement->Count);
        }
    }
}

void WheelManager::FindCurrentWheel() {
    const std::optional<WheelCalendar> calendar = Calendar();
    const engine::DateTime now = GameManager::ServerTime();
    mCurrentWheelConfig = nullptr;
    mCurrentWheelStage = WheelStage::Closed;
    // When the window is open but the table has no row for the id, control falls through to the
    // buy-stage check below instead of returning.
    if (calendar && calendar->IsOpen(now)) {
        const int id = calendar->WheelId(now);
        Log::Info("[WheelManager] the wheel's round opens: " + std::to_string(id));
        for (const auto& row : Rows()) {
            if (row->Id != id) continue;
            mCurrentWheelConfig = row;
            mCurrentWheelStage = WheelStage::Open;
            return;
        }
    }
    // The buy stage of the wheel whose progress is stored: the wheel of the window that ended last, its
    // chip still lacking, within buyLimitTime whole hours of that end (measured across the week's
    // boundary).
    if (!calendar) return;
    const int storedId = Archive().GetInt(kCurrentID, 0);
    // An id of 0 means no round was ever stored. A player who skipped last week's wheel still has
    // an older id here and gets no offer.
    if (storedId == 0 || storedId != calendar->LastEndedWheelId(now)) return;
    std::shared_ptr<WheelConfig> stored;
    for (const auto& row : Rows()) {
        if (row->Id == storedId) {
            stored = row;
            break;
        }
    }
    if (!stored || LackingOfRow(stored->buyItemID, static_cast<WheelBuyItemType>(stored->buyItemType)) < 1) return;
    // Whole hours, limit included: with a limit of 24 the offer still stands 24 hours and 59
    // minutes after the end and is gone at 25 hours.
    if (calendar->HoursPastLastEnd(now) > stored->buyLimitTime) return;
    mCurrentWheelConfig = stored;
    mCurrentWheelStage = WheelStage::BuyChip;
}

void WheelManager::StartNewWheel() {
    const WheelConfig& row = *mCurrentWheelConfig;
    // The reset is one batch because the id is its marker: were the id stored without the cleared
    // counts, the next refresh would take the old counts for this round's.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    // Decided once per round. Completing the frame or icon later in the week does not switch the
    // pools or boxes to their replacements halfway.
    Archive().SetBool(kChipCollected, LackingOfRow(row.buyItemID, static_cast<WheelBuyItemType>(row.buyItemType)) < 1);
    Archive().SetInt(kCurrentID, row.Id);
    Archive().SetString(kRewardBoxClaimedIndex, "");
    // The row's text is stored as it stands, chip included; ParsePool puts the replacement in when
    // the pool is loaded.
    Archive().SetString(kFreePoolItems, row.freePoolItems);
    Archive().SetString(kCoinPoolItems, row.coinPoolItems);
    Archive().SetString(kWelfarePoolItems, row.welfarePoolItems);
    for (const char* key : {kRemainLevelFreeCount, kCurrentPassedLevelCount, kCurrentTakeFreePoolTimes, kCurrentTakeCoinPoolTimes,
                            kCurrentTakeAllPoolTimes, kTodayTakeFreePoolTimes, kRewardBoxesCurrentProgress}) {
        Archive().SetInt(key, 0);
    }
    // A date long past makes the day's free spin available at once in a new round.
    Archive().SetString(kLastDailyFreeSpinDate, "01/01/1970");
}

void WheelManager::LoadProgress() {
    const std::string claimed = Archive().GetString(kRewardBoxClaimedIndex, "");
    RewardBoxClaimedIndex = claimed.empty() ? std::vector<int>{} : CommonMethod::TryParseListInt(claimed, '&');
    FreePoolItems = ParsePool(Archive().GetString(kFreePoolItems, ""));
    CoinPoolItems = ParsePool(Archive().GetString(kCoinPoolItems, ""));
    WelfarePoolItems = ParsePool(Archive().GetString(kWelfarePoolItems, ""));
    RemainLevelFreeCount = Archive().GetInt(kRemainLevelFreeCount, 0);
    CurrentPassedLevelCount = Archive().GetInt(kCurrentPassedLevelCount, 0);
    CurrentTakeFreePoolTimes = Archive().GetInt(kCurrentTakeFreePoolTimes, 0);
    CurrentTakeCoinPoolTimes = Archive().GetInt(kCurrentTakeCoinPoolTimes, 0);
    CurrentTakeAllPoolTimes = Archive().GetInt(kCurrentTakeAllPoolTimes, 0);
    // Field and key differ in name but hold one number, the advert spins of the day; Spin, SaveAll
    // and AdToAddRemainLevelFreeCount use the same pair.
    TodayTakeAllPoolTimes = Archive().GetInt(kTodayTakeFreePoolTimes, 0);
    RewardBoxesCurrentProgress = Archive().GetInt(kRewardBoxesCurrentProgress, 0);
    LastDailyFreeSpinDate = CommonMethod::TryParseShortDateTime(Archive().GetString(kLastDailyFreeSpinDate, ""));
}

void WheelManager::LoadGiftItems() {
    RewardBoxes.clear();
    RewardBoxMaxCondition = 0;
    const WheelConfig& row = *mCurrentWheelConfig;
    const std::vector<int> counts = row.giftCount.empty() ? std::vector<int>{} : CommonMethod::TryParseListInt(row.giftCount, '&');
    const std::vector<std::string> groups = CommonMethod::TryParseListString(ChipCollected() ? row.replaceGiftItems : row.giftItems, '_');
    // Counts and prize groups pair up by position, so "10&30&60" needs three groups joined by "_".
    // On a mismatch the bar has no boxes and a length of 0, and the spins go on working.
    if (counts.size() != groups.size()) {
        Log::Error("WheelManager.LoadGiftItems: config wrong!");
        return;
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool claimed = std::find(RewardBoxClaimedIndex.begin(), RewardBoxClaimedIndex.end(), index) != RewardBoxClaimedIndex.end();
        RewardBoxes.emplace_back(index, counts[i], CommonMethod::ParsePropListString(groups[i], ',', '&'), claimed);
    }
    // Taken from the last entry, not the largest, so the row must list its counts in rising order.
    if (!counts.empty()) RewardBoxMaxCondition = counts.back();
}

// Both the stored text and a refill from the row come through here, so the chip's replacement
// holds for either source.
std::vector<WheelPoolItem> WheelManager::ParsePool(const std::string& text) const {
    if (!ChipCollected()) return ParseWheelPoolItems(text);
    return ParseWheelPoolItems(text, ChipID(), ReplaceItem());
}

// --- Properties ------------------------------------------------------------------------------------------

bool WheelManager::IsOpenStage() const {
    // The stage is the one found by the last refresh; the clock is not asked here, so a window
    // that ends in between shows only after RefreshWheelData runs again.
    return mCurrentWheelConfig && mCurrentWheelStage == WheelStage::Open &&
           CurrentLevel() >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Wheel_Unlock_Leve);
}

bool WheelManager::IsBuyHeadFrameChipStage() const {
    return mCurrentWheelConfig && mCurrentWheelStage == WheelStage::BuyChip &&
           CurrentLevel() >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Wheel_Unlock_Leve);
}

bool WheelManager::AutoShowBeginPage() const {
    // Compares ids rather than keeping a yes/no mark, so the page comes up once per round without
    // a reset when the round changes.
    return IsOpenStage() && Archive().GetInt(kLastShownBeginPageID, 0) != mCurrentWheelConfig->Id;
}

bool WheelManager::AutoShowBuyPage() const {
    return IsBuyHeadFrameChipStage() && Archive().GetInt(kLastShownBuyPageID, 0) != mCurrentWheelConfig->Id;
}

bool WheelManager::ChipCollected() const { return Archive().GetBool(kChipCollected, false); }

WheelBuyItemType WheelManager::ChipType() const {
    if (!mCurrentWheelConfig) return WheelBuyItemType::HeadFrameChip;
    // Any value other than 1 counts as a frame chip, the same choice LackingOfRow makes for the
    // raw number.
    return mCurrentWheelConfig->buyItemType == 1 ? WheelBuyItemType::HeadIconChip : WheelBuyItemType::HeadFrameChip;
}

// MinValue stands for no end, both outside an open round and when the calendar cannot be read;
// callers must test for it before counting down.
engine::DateTime WheelManager::FinishTime() const {
    if (!IsOpenStage()) return engine::DateTime::MinValue();
    const std::optional<WheelCalendar> calendar = Calendar();
    return calendar ? calendar->WeekEnd(GameManager::ServerTime()) : engine::DateTime::MinValue();
}

engine::DateTime WheelManager::Today() { return GameManager::ServerTime().Date(); }

// Dates are compared, not hours: a spin at 23:50 leaves the next one free at 00:00. A server date
// earlier than the stored one gives a negative difference and no free spin.
bool WheelManager::TodayFirstTimeFree() const { return (Today() - LastDailyFreeSpinDate.Date()).TotalDays() >= 1; }

bool WheelManager::HadAdVideo() const {
    // All the conditions must hold: no free spin left, exactly 4 levels passed, an advert row
    // present and its limit not reached. Taking the advert sets the passed levels to 0, which
    // withdraws the offer until 4 more are won.
    return FreeCount() <= 0 && CurrentPassedLevelCount == 4 && pADConfig && AdSkipCount() < pADConfig->skip;
}

// --- Chips -----------------------------------------------------------------------------------------------

bool WheelManager::IsHeadFrameChip(int id) { return ProfileApi::Current().IsHeadFrameChip(id); }

bool WheelManager::IsHeadIconChip(int id) { return ProfileApi::Current().IsHeadIconChip(id); }

int WheelManager::ChipIntactID() const {
    if (!mCurrentWheelConfig) return 0;
    if (ChipType() == WheelBuyItemType::HeadIconChip) return CommonMethod::GetHeadIconIDByChipID(ChipID());
    return CommonMethod::GetFrameIDByChipID(ChipID());
}

int WheelManager::ChipsLacking() const { return mCurrentWheelConfig ? LackingOfRow(ChipID(), ChipType()) : 0; }

// Asks the profile for the chip's kind, since a box may hold a chip other than the wheel's own;
// ChipsLacking relies on the row's kind instead. An id that is no chip lacks 0.
int WheelManager::ChipsLackingOf(int chipId) {
    if (IsHeadIconChip(chipId)) return IconChipsLacking(CommonMethod::GetHeadIconIDByChipID(chipId));
    if (IsHeadFrameChip(chipId)) return FrameChipsLeft(CommonMethod::GetFrameIDByChipID(chipId));
    return 0;
}

std::vector<PropLocalData> WheelManager::BoxRewardsToGrant(const std::vector<PropLocalData>& rewards) {
    std::vector<PropLocalData> grants;
    for (const PropLocalData& reward : rewards) {
        if (!IsHeadFrameChip(reward.Id) && !IsHeadIconChip(reward.Id)) {
            grants.emplace_back(reward.Id, reward.Count);
            continue;
        }
        const int needed = ChipsLackingOf(reward.Id);
        if (needed >= reward.Count) {
            grants.emplace_back(reward.Id, reward.Count);
            continue;
        }
        // Chips beyond what is needed turn into free spins one for one: a reward of 10 with 3
        // lacking gives 7 spins and 3 chips, and with none lacking 10 spins and no chip entry.
        grants.emplace_back(kFreeSpinItem, reward.Count - needed);
        if (needed >= 1) grants.emplace_back(reward.Id, needed);
    }
    return grants;
}

// --- Free spins ------------------------------------------------------------------------------------------

void WheelManager::OnLevelFinish(const FinishLevelParam& param) {
    if (!IsOpenStage()) return;
    // Levels of other modes earn nothing towards a free spin.
    if (param.levelMode != LevelMode::Main && param.levelMode != LevelMode::Master) return;
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    ++CurrentPassedLevelCount;
    const int perSpin = LevelCountToFree();
    // A row value of 0 or below turns earned spins off while levels are still counted. With 5
    // levels per spin, the fifth win takes the count from 4 to 5, then back to 0 with one spin
    // added.
    if (perSpin > 0 && CurrentPassedLevelCount >= perSpin) {
        CurrentPassedLevelCount -= perSpin;
        ++RemainLevelFreeCount;
        Archive().SetInt(kRemainLevelFreeCount, RemainLevelFreeCount);
    }
    Archive().SetInt(kCurrentPassedLevelCount, CurrentPassedLevelCount);
}

void WheelManager::AdToAddRemainLevelFreeCount() {
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    // The advert's spin stands in for the one being earned: the level count starts over, and the
    // spin count is set to 1 rather than raised.
    CurrentPassedLevelCount = 0;
    RemainLevelFreeCount = 1;
    TodayTakeAllPoolTimes = AdSkipCount() + 1;
    Archive().SetInt(kCurrentPassedLevelCount, CurrentPassedLevelCount);
    Archive().SetInt(kRemainLevelFreeCount, RemainLevelFreeCount);
    Archive().SetInt(kTodayTakeFreePoolTimes, TodayTakeAllPoolTimes);
}

void WheelManager::AddLevelFreeCount(int pCount) {
    // Starts from the stored count because the field is loaded only in an open round and may be
    // behind the archive; the field serves only when nothing is stored.
    RemainLevelFreeCount = Archive().GetInt(kRemainLevelFreeCount, RemainLevelFreeCount) + pCount;
    Archive().SetInt(kRemainLevelFreeCount, RemainLevelFreeCount);
}

// --- Spins -----------------------------------------------------------------------------------------------

WheelManager::Saved WheelManager::Snapshot() const {
    // Filled by position, so the order must follow the fields of Saved exactly; most are plain
    // ints, and the compiler would accept two of them swapped.
    return Saved{FreePoolItems, CoinPoolItems, WelfarePoolItems, CurrentPassedLevelCount, CurrentTakeFreePoolTimes,
                 CurrentTakeCoinPoolTimes, CurrentTakeAllPoolTimes, TodayTakeAllPoolTimes, RewardBoxesCurrentProgress,
                 RemainLevelFreeCount, LastDailyFreeSpinDate};
}

void WheelManager::Restore(const Saved& saved) {
    FreePoolItems = saved.freePool;
    CoinPoolItems = saved.coinPool;
    WelfarePoolItems = saved.welfarePool;
    CurrentPassedLevelCount = saved.passed;
    CurrentTakeFreePoolTimes = saved.takeFree;
    CurrentTakeCoinPoolTimes = saved.takeCoin;
    CurrentTakeAllPoolTimes = saved.takeAll;
    TodayTakeAllPoolTimes = saved.today;
    RewardBoxesCurrentProgress = saved.boxes;
    RemainLevelFreeCount = saved.remain;
    LastDailyFreeSpinDate = saved.daily;
    // Spin writes to the archive as it goes, so putting back the fields alone would leave the
    // failed spin in storage and bring it back at the next refresh.
    SaveAll();
}

void WheelManager::SaveAll() {
    Archive().SetString(kFreePoolItems, WheelPoolItemsToString(FreePoolItems));
    Archive().SetString(kCoinPoolItems, WheelPoolItemsToString(CoinPoolItems));
    Archive().SetString(kWelfarePoolItems, WheelPoolItemsToString(WelfarePoolItems));
    Archive().SetInt(kCurrentPassedLevelCount, CurrentPassedLevelCount);
    Archive().SetInt(kCurrentTakeFreePoolTimes, CurrentTakeFreePoolTimes);
    Archive().SetInt(kCurrentTakeCoinPoolTimes, CurrentTakeCoinPoolTimes);
    Archive().SetInt(kCurrentTakeAllPoolTimes, CurrentTakeAllPoolTimes);
    Archive().SetInt(kTodayTakeFreePoolTimes, TodayTakeAllPoolTimes);
    Archive().SetInt(kRewardBoxesCurrentProgress, RewardBoxesCurrentProgress);
    Archive().SetInt(kRemainLevelFreeCount, RemainLevelFreeCount);
    Archive().SetString(kLastDailyFreeSpinDate, CommonMethod::DateTimeToShortString(LastDailyFreeSpinDate));
}

std::vector<WheelPoolItem>& WheelManager::PoolOf(int kind) {
    switch (kind) {
        case kFreePool: return FreePoolItems;
        case kCoinPool: return CoinPoolItems;
        default: return WelfarePoolItems;
    }
}

std::optional<WheelPoolItem> WheelManager::Draw(int kind) {
    std::vector<WheelPoolItem>& pool = PoolOf(kind);
    // An emptied pool starts again from the row.
    if (WheelPoolWeight(pool) <= 0) pool = ParsePool(PoolText(*mCurrentWheelConfig, kind));
    std::optional<WheelPoolItem> item = TakePool(pool, generator_);
    // Stored right after the draw, so the lowered weight survives a restart and a prize taken from
    // the pool stays taken.
    Archive().SetString(PoolKey(kind), WheelPoolItemsToString(pool));
    return item;
}

// One spin from count to prize. It raises the box progress, picks the pool, draws, and only then
// collects the coins. The welfare pool is used when the caller asks for it, for the day's free
// spin, or when enough ordinary draws of the same kind have built up; otherwise free spins use the
// free pool and the rest the coin pool. None means the round is not open, nothing was drawn or the
// payment failed, and the last two leave the progress as it was.
std::optional<WheelPoolItem> WheelManager::Spin(bool pIsFree, bool pIsRespin, bool isWelfare, const std::function<bool()>& pay) {
    if (!IsOpenStage()) return std::nullopt;
    const bool paid = !pIsFree && !pIsRespin;
    // Taken before the first counter moves; a change placed above this line would not be undone by
    // Restore.
    const Saved before = Snapshot();
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    // A re-spin belongs to a spin already counted, so it adds nothing to the box progress, the
    // total or the ordinary draw counts.
    if (!pIsRespin) {
        ++RewardBoxesCurrentProgress;
        Archive().SetInt(kRewardBoxesCurrentProgress, RewardBoxesCurrentProgress);
    }
    bool welfare = isWelfare;
    bool spentDaily = false;
    if (!isWelfare && pIsFree && TodayFirstTimeFree()) {
        // The day's free spin, from the welfare pool. It also starts the day's count of advert spins:
        // the advert is offered only once the day's spin is spent, so the limit holds per day.
        LastDailyFreeSpinDate = Today();
        Archive().SetString(kLastDailyFreeSpinDate, CommonMethod::DateTimeToShortString(LastDailyFreeSpinDate));
        TodayTakeAllPoolTimes = 0;
        Archive().SetInt(kTodayTakeFreePoolTimes, 0);
        // Only the pool choice changes. Without spentDaily the block below could also take an
        // earned spin and the saved-up draws for this same spin.
        welfare = true;
        spentDaily = true;
    }
    // The free pity spin; not for the day's spin, which is a welfare draw already and spends no earned
    // spin.
    if (pIsFree && !pIsRespin && !spentDaily && CurrentTakeFreePoolTimes >= FREE_POOL_TIME_TO_WELFARE_POOL) {
        // The threshold is subtracted, not the count cleared, so draws beyond it carry over. Were
        // it 10, ten ordinary free draws would make the next earned spin a welfare draw and leave
        // 0.
        CurrentTakeFreePoolTimes -= FREE_POOL_TIME_TO_WELFARE_POOL;
        RemainLevelFreeCount = std::max(0, RemainLevelFreeCount - 1);
        Archive().SetInt(kCurrentTakeFreePoolTimes, CurrentTakeFreePoolTimes);
        Archive().SetInt(kRemainLevelFreeCount, RemainLevelFreeCount);
        welfare = true;
    }
    // Coin draws build up their own count, apart from the free ones, and the spin that uses it is
    // still paid for below.
    if (paid && CurrentTakeCoinPoolTimes >= COIN_POOL_TIME_TO_WELFARE_POOL) {
        CurrentTakeCoinPoolTimes -= COIN_POOL_TIME_TO_WELFARE_POOL;
        Archive().SetInt(kCurrentTakeCoinPoolTimes, CurrentTakeCoinPoolTimes);
        welfare = true;
    }
    if (!pIsRespin) {
        ++CurrentTakeAllPoolTimes;
        Archive().SetInt(kCurrentTakeAllPoolTimes, CurrentTakeAllPoolTimes);
    }
    std::optional<WheelPoolItem> item;
    if (welfare) {
        item = Draw(kWelfarePool);
        // The mark is set on the returned copy alone; the pool and its stored text do not carry
        // it.
        if (item) item->isWelfare = true;
    } else if (pIsFree) {
        if (!pIsRespin) {
            // The floor at 0 keeps a free spin called without an earned one from leaving a debt
            // that later wins would have to repay.
            RemainLevelFreeCount = std::max(0, RemainLevelFreeCount - 1);
            ++CurrentTakeFreePoolTimes;
            Archive().SetInt(kRemainLevelFreeCount, RemainLevelFreeCount);
            Archive().SetInt(kCurrentTakeFreePoolTimes, CurrentTakeFreePoolTimes);
        }
        item = Draw(kFreePool);
    } else {
        if (!pIsRespin) {
            ++CurrentTakeCoinPoolTimes;
            Archive().SetInt(kCurrentTakeCoinPoolTimes, CurrentTakeCoinPoolTimes);
        }
        item = Draw(kCoinPool);
    }
    // Even a refilled pool can yield nothing, when the row's text is empty or has no weight; the
    // counters raised above must then go back.
    if (!item) {
        Restore(before);
        return std::nullopt;
    }
    // Payment comes last, once a prize is certain, so an empty pool never costs coins. If pay
    // refuses, the draw is undone with everything else; when no pay function is given, no coins
    // are taken or reported here.
    if (paid && pay) {
        if (!pay()) {
            Restore(before);
            return std::nullopt;
        }
        AnalyticsApi::Current().PutCoinConsumeNew("Wheel", WheelPrice());
    }
    // The prize is owed from the spin's own transaction: a game ended before the reward page grants it
    // is paid at the next start. A re-spin's draw replaces the prize it was drawn for.
    if (pIsRespin) RewardRecovery::Forget(kOwedPrize);
    // The debt also keeps the prize's source, free or coin; a paid re-spin must therefore pass
    // pIsFree as the first spin did.
    RewardRecovery::Owe(kOwedPrize, {PropLocalData(item->propID, item->propCount)}, pIsFree ? PropFrom::WheelFree : PropFrom::WheelCoin);
    return item;
}

// --- Boxes and pages -------------------------------------------------------------------------------------

std::optional<std::vector<PropLocalData>> WheelManager::ClaimBox(int pBoxIndex) {
    // The claimed list decides, not the claimed flag in RewardBoxes, which is only brought up to
    // date when LoadGiftItems next builds the boxes.
    if (std::find(RewardBoxClaimedIndex.begin(), RewardBoxClaimedIndex.end(), pBoxIndex) != RewardBoxClaimedIndex.end()) {
        Log::Error("Box " + std::to_string(pBoxIndex) + "already claimed!");
        return std::nullopt;
    }
    auto box = std::find_if(RewardBoxes.begin(), RewardBoxes.end(), [&](const UIProgressRewardsBoxParam& b) { return b.index == pBoxIndex; });
    // Reaching the condition exactly is enough: a box at 30 opens on the 30th counted spin.
    if (box == RewardBoxes.end() || RewardBoxesCurrentProgress < box->condition) {
        Log::Error("WheelManager.ClaimBox: box " + std::to_string(pBoxIndex) + " cannot be claimed");
        return std::nullopt;
    }
    // Worked out before anything is granted, as the split between chips and free spins depends on
    // the chips the player holds now.
    const std::vector<PropLocalData> grants = BoxRewardsToGrant(box->rewards);
    // The mark and the grant commit together: a game cut in between grants the box once or not at all.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    RewardBoxClaimedIndex.push_back(pBoxIndex);
    // The whole list is rewritten, so boxes 0 and 2 are stored as "0&2", the form LoadProgress
    // splits again.
    Archive().SetString(kRewardBoxClaimedIndex, CommonMethod::ListToString(RewardBoxClaimedIndex, '&'));
    CommonMethod::AddItems(grants, PropFrom::WheelGift);
    return grants;
}

// Stores the id of the round in the archive, which AutoShowBeginPage compares with the current
// row; it changes again only with the next round.
void WheelManager::BeginPageShown() { Archive().SetInt(kLastShownBeginPageID, Archive().GetInt(kCurrentID, 0)); }

void WheelManager::BuyPageShowFinish(bool pBuy) {
    Archive().SetInt(kLastShownBuyPageID, Archive().GetInt(kCurrentID, 0));
    // Buying ends the offer in memory only. The next refresh works the stage out afresh and finds
    // the buy stage again if chips are still lacking and the time has not run out; the stored page
    // id then keeps the page from opening by itself.
    if (pBuy) mCurrentWheelStage = WheelStage::Closed;
}

}  // namespace lexora
