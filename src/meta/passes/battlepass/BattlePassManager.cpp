/*
 * Runs the battle pass: it loads the configuration rows and the stored record, joins the player to
 * the running season, counts qualifying levels, unlocks slots, hands out their items and keeps the
 * paid track and the daily extras. Events drive it: Check joins a season and triggers
 * CheckLevelPass, and a finished level raises the count. The state lives in members that are saved
 * whole; unlock flags reach the preferences with the next save. A claim is first marked in the
 * preferences and then granted in the archive, so a stop in between is made up at the next start.
 */
#include "meta/passes/battlepass/BattlePassManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "shop/ShopApi.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

// Without a loaded player the level reads as 0, and IsCanJoinNowGame is then false for an unlock
// level of 0 or more.
int CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

engine::DateTime ParseTime(const std::string& text) { return CommonMethod::TryParseDateTime(text, BattlePassManager::TIME_FORMAT); }

// The whole pieces of a text split at the separator (empty pieces kept).
std::vector<std::string> Pieces(const std::string& text, char separator) { return CommonMethod::TryParseListString(text, separator); }

// "a,b" with whole numbers: the tag is one of them (not a piece of one).
bool ConditionHasTag(const std::string& condition, const std::string& tag) {
    // An empty tag would otherwise match an empty piece, such as the middle one of "1001,,1002".
    if (tag.empty()) return false;
    for (const std::string& piece : Pieces(condition, ',')) {
        std::string trimmed = piece;
        // Spaces are dropped so that "1001, 1002" also serves the tag 1002.
        std::erase_if(trimmed, [](char c) { return c == ' '; });
        if (trimmed == tag) return true;
    }
    return false;
}

// Every occurrence of "id,1" in the slot text replaced by the replacement item text.
void ReplaceCosmetic(std::string& slot, const std::string& id, const std::string& replacement) {
    const std::string piece = id + BattlePassManager::REPLACEID_CHAR + BattlePassManager::REPLACEID_NUM;
    // Whole items only: "12,1" must not match inside "112,1" or "12,10".
    std::vector<std::string> items = Pieces(slot, '&');
    bool changed = false;
    for (std::string& item : items) {
        if (item == piece) {
            item = replacement;
            changed = true;
        }
    }
    // Without a match the slot text stays exactly as it came.
    if (!changed) return;
    std::string joined;
    // Joined with the separator that SlotItems splits at, so the changed slot parses like a
    // configured one.
    for (size_t i = 0; i < items.size(); ++i) joined += (i ? "&" : "") + items[i];
    slot = joined;
}

// None means that there is no row, while a row with an empty column gives an empty text, which is
// why RestoreBoughtFromPayments tests for both.
std::optional<std::string> Column(const std::shared_ptr<BattlePassRewardConfig>& row, std::string BattlePassRewardConfig::*member) {
    if (!row) return std::nullopt;
    return (*row).*member;
}

bool IsThemeId(const std::optional<std::string>& id) {
    // No row, "-1" and an empty text all count as no theme and are turned away before the number
    // is parsed.
    if (!id || *id == "-1" || id->empty()) return false;
    return ThemeCatalog::Current().IsThemeID(CommonMethod::TryParseInt(*id));
}

bool OwnsTheme(int themeId) {
    const std::vector<int> owned = ThemeCatalog::Current().OwnedThemes();
    return std::find(owned.begin(), owned.end(), themeId) != owned.end();
}

// These names go into the claim id and the stored mark, and GrantMarkedClaim compares with "free",
// so changing one would make marks already stored read wrongly.
const char* SideName(BattlePassSide side) { return side == BattlePassSide::Free ? "free" : "golden"; }

// Writes the format SlotItems reads, such as "3,1&7,20", so that a stored mark can be parsed by
// the same code.
std::string ItemsText(const std::vector<PropLocalData>& items) {
    std::string text;
    for (const PropLocalData& p : items) text += (text.empty() ? "" : "&") + std::to_string(p.Id) + "," + std::to_string(p.Count);
    return text;
}

}  // namespace

// --- Start-up and events ---------------------------------------------------------------------------------

void BattlePassManager::Init() {
    // The record has to be loaded first, because GrantMarkedClaim checks a pending mark against
    // the joined season and its claim flags.
    InitData();
    GrantMarkedClaim();
    // A repeated Init reloads the data and looks for a pending claim, but does not add the
    // listeners again.
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &BattlePassManager::OnLoadedOnlineDb);
    EventDispatcher::AddEventListener(EventKey::E_BattlePassCheck, this, &BattlePassManager::Check);
    EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &BattlePassManager::OnFirebaseSyncSuccess);
    EventDispatcher::AddEventListener(EventKey::E_BattlePassLevelPassCheck, this, &BattlePassManager::CheckLevelPass);
    EventDispatcher::AddEventListener(EventKey::E_BattlePassConsumeDailyRight, this, &BattlePassManager::OnConsumeDailyRight);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &BattlePassManager::OnLevelSuccess);
    listening_ = true;
}

void BattlePassManager::Dispose() {
    // The listeners are bound to this object, so they are removed before the singleton is disposed
    // of.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &BattlePassManager::OnLoadedOnlineDb);
        EventDispatcher::RemoveEventListener(EventKey::E_BattlePassCheck, this, &BattlePassManager::Check);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &BattlePassManager::OnFirebaseSyncSuccess);
        EventDispatcher::RemoveEventListener(EventKey::E_BattlePassLevelPassCheck, this, &BattlePassManager::CheckLevelPass);
        EventDispatcher::RemoveEventListener(EventKey::E_BattlePassConsumeDailyRight, this, &BattlePassManager::OnConsumeDailyRight);
        EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &BattlePassManager::OnLevelSuccess);
        listening_ = false;
    }
    Singleton<BattlePassManager>::Dispose();
}

// --- Load and save ---------------------------------------------------------------------------------------

std::optional<BattlePassArchiveCache> BattlePassManager::GetBattlePassArchiveCacheData() {
    if (!UPlayerPrefs::HasKey(BattlePassArchiveCache::kKey)) return std::nullopt;
    const std::string text = UPlayerPrefs::GetString(BattlePassArchiveCache::kKey, "");
    // An empty text counts as no record and is not treated as damage.
    if (text.empty()) return std::nullopt;
    std::string problem;
    if (std::optional<BattlePassArchiveCache> record = BattlePassArchiveCache::FromJson(text, &problem)) return record;
    // A damaged record must not stop the start-up: it is kept aside and read as no record.
    Log::Error("BattlePassManager: the stored record is damaged (" + problem + "); kept under " + kBackupKey + " and read as none");
    // The copy is written before the key is deleted, so the text is in at least one of the two
    // places at each step.
    UPlayerPrefs::SetString(kBackupKey, text);
    UPlayerPrefs::DeleteKey(BattlePassArchiveCache::kKey);
    return std::nullopt;
}

// Loads the configuration rows before the restore at the end, which looks up the joined season and
// its product in them. Without a stored record the members keep the values they had.
void BattlePassManager::InitData() {
    std::optional<BattlePassArchiveCache> record = GetBattlePassArchiveCacheData();
    battlePassRewardConfigs = Archive().SelectConfigArrayT<BattlePassRewardConfig>({"Id"}, {">="}, {Value(1)}, {});
    battlePassConfigs = Archive().SelectConfigArrayT<BattlePassConfig>({"Id"}, {">="}, {Value(1)}, {});
    seasonsById_.clear();
    // The first row of an id answers for it.
    for (const auto& row : battlePassConfigs) seasonsById_.emplace(row->Id, row);
    if (record) {
        joinState_ = record->joinState;
        joinedChapterId_ = record->joinedChapterId;
        joinedLevelNum_ = record->joinedLevelNum;
        // The fallback is the same tag that GameOverSetValue sets.
        joinedTagId_ = record->joinedTagId.value_or("1001");
        buyState_ = record->buyState;
        buyDateList_ = record->buyDateList.value_or(std::vector<std::string>{});
        watchDateAndCountDic_ = record->watchDateAndCounDic.value_or(std::vector<std::pair<std::string, int32_t>>{});
        freeUnlock_ = record->freeItemIsUnlockStateList.value_or(std::vector<bool>{});
        freeClaim_ = record->freeItemHasClaimStateList.value_or(std::vector<bool>{});
        payUnlock_ = record->payItemIsUnlockStateList.value_or(std::vector<bool>{});
        payClaim_ = record->payItemHasClaimStateList.value_or(std::vector<bool>{});
        const std::string count = record->completeNewLevelNumAfterEnterBattlepass.value_or("");
        // An empty or missing count marks the older form; a stored "0" is a real count and is
        // kept.
        if (count.empty()) {
            // A record of the older form: the count from the levels since joining, saved in the new form.
            completeCount_ = std::max(0, CurrentLevel() - joinedLevelNum_);
            SaveBattlePassArchiveCacheData();
        } else {
            completeCount_ = CommonMethod::TryParseInt(count);
        }
    }
    // Runs once the record's values are in place and before the event, so listeners already see a
    // restored paid track.
    RestoreBoughtFromPayments();
    initSuccess_ = true;
    EventDispatcher::TriggerEvent<EventKey::E_BattlePassInitFinish>();
}

// Writes the whole record and not only what changed, so any save also stores the unlock flags set
// since the last one.
void BattlePassManager::SaveBattlePassArchiveCacheData() {
    BattlePassArchiveCache record;
    record.joinState = joinState_;
    record.joinedChapterId = joinedChapterId_;
    record.joinedLevelNum = joinedLevelNum_;
    record.joinedTagId = joinedTagId_;
    record.buyState = buyState_;
    record.buyDateList = buyDateList_;
    record.watchDateAndCounDic = watchDateAndCountDic_;
    record.freeItemIsUnlockStateList = freeUnlock_;
    record.freeItemHasClaimStateList = freeClaim_;
    record.payItemIsUnlockStateList = payUnlock_;
    record.payItemHasClaimStateList = payClaim_;
    // Written even when it is 0, because an empty count would make the next load take the record
    // for one of the older form.
    record.completeNewLevelNumAfterEnterBattlepass = std::to_string(completeCount_);
    UPlayerPrefs::SetString(BattlePassArchiveCache::kKey, record.ToJson());
}

// The bought state is a plain preference: when it was lost, a payment of the season's product made
// inside the season joined brings it back.
void BattlePassManager::RestoreBoughtFromPayments() {
    // The payments are searched only when the player has joined a season and the track is not
    // marked as bought.
    if (joinState_ != BattlePassJoinState::E_Joined || buyState_ == BattlePassBuyState::E_Buyed) return;
    std::shared_ptr<BattlePassConfig> season = JoinedSeason();
    std::optional<std::string> product = GetProductId();
    if (!season || !product || product->empty()) return;
    // The season's bounds are cut down to days and compared as text. That follows date order
    // because the year comes first and the parts have a fixed width.
    const std::string from = CommonMethod::DateTimeToString(ParseTime(season->startTime), kDayFormat);
    const std::string to = CommonMethod::DateTimeToString(ParseTime(season->endTime), kDayFormat);
    for (const auto& [guid, pay] : ShopApi::Current().Payments()) {
        if (!pay || pay->ProductId != *product || pay->PayTime < from || pay->PayTime > to) continue;
        engine::Debug::Log("BattlePassManager: the paid track of season " + std::to_string(joinedChapterId_) + " restored from payment " + guid);
        // One matching payment is enough. The state is saved at once, so the next start need not
        // search again.
        buyState_ = BattlePassBuyState::E_Buyed;
        SaveBattlePassArchiveCacheData();
        return;
    }
}

// --- Seasons ---------------------------------------------------------------------------------------------

std::shared_ptr<BattlePassConfig> BattlePassManager::Season(int id) const {
    auto it = seasonsById_.find(id);
    return it == seasonsById_.end() ? nullptr : it->second;
}

std::shared_ptr<BattlePassConfig> BattlePassManager::JoinedSeason() const { return Season(joinedChapterId_); }

int BattlePassManager::NowChapterId() const {
    if (battlePassConfigs.empty()) return 0;
    const engine::DateTime now = GameManager::ServerTime();
    // Ids are tried from 1 to the id of the last row, so the row with the highest id is expected
    // at the end. Gaps are skipped, and of two overlapping seasons the lower id wins.
    const int last = battlePassConfigs.back()->Id;
    for (int id = 1; id <= last; ++id) {
        std::shared_ptr<BattlePassConfig> row = Season(id);
        if (!row) continue;
        // Strict on both sides: at exactly the start or the end time the season does not run.
        if (now > ParseTime(row->startTime) && now < ParseTime(row->endTime)) return id;
    }
    // 0 stands for no running season, which is why the callers test the id against 0 before using
    // it.
    return 0;
}

BattlePassBattleState BattlePassManager::BattleState() const {
    // Without rows nothing can be said about a season, so the answer is unknown and not
    // E_NotGaming.
    if (battlePassConfigs.empty()) return BattlePassBattleState::E_UnKnown;
    return NowChapterId() != 0 ? BattlePassBattleState::E_Gaming : BattlePassBattleState::E_NotGaming;
}

// True when the player is not in the season running now: none joined, a past one joined, or none
// running. Without rows it is false although nothing was joined, so callers pair it with
// BattleState.
bool BattlePassManager::IsNeedInspectTicket() const {
    if (battlePassConfigs.empty()) return false;
    return !(joinState_ == BattlePassJoinState::E_Joined && joinedChapterId_ != 0 && joinedChapterId_ == NowChapterId());
}

bool BattlePassManager::IsCanJoinNowGame() const {
    if (battlePassConfigs.empty()) return false;
    const int now = NowChapterId();
    std::shared_ptr<BattlePassConfig> row = now ? Season(now) : nullptr;
    // Strictly above: with an unlock level of 40010 a player at 40010 cannot join yet, one at
    // 40011 can.
    return row && row->unlockLevel < CurrentLevel();
}

// The gate for counting levels, unlocking, claiming and buying. BattleState has to be part of it,
// because IsNeedInspectTicket alone is also false when there are no rows.
bool BattlePassManager::InJoinedRunningSeason() const {
    return BattleState() == BattlePassBattleState::E_Gaming && !IsNeedInspectTicket();
}

// Shown to a player in the running season and to one who could join it now; below the unlock level
// there is no icon.
bool BattlePassManager::IsShowIcon() const {
    return BattleState() == BattlePassBattleState::E_Gaming && (!IsNeedInspectTicket() || IsCanJoinNowGame());
}

bool BattlePassManager::IsShowBeginPage() {
    const bool show = BattleState() == BattlePassBattleState::E_Gaming && IsNeedInspectTicket() && IsCanJoinNowGame();
    // Asking has a side effect: each yes also requests the animation, so this is not a plain
    // query.
    if (show) needPlayAnimation_ = true;
    return show;
}

// Gives the end of the joined season while it runs, or else of the running season the player could
// join. In all other cases it is the server time of the call, so a countdown to it has nothing
// left to run.
engine::DateTime BattlePassManager::EndTime() const {
    if (BattleState() == BattlePassBattleState::E_Gaming) {
        if (!IsNeedInspectTicket()) {
            if (std::shared_ptr<BattlePassConfig> joined = JoinedSeason()) return ParseTime(joined->endTime);
        } else if (IsCanJoinNowGame()) {
            if (std::shared_ptr<BattlePassConfig> running = Season(NowChapterId())) return ParseTime(running->endTime);
        }
    }
    return GameManager::ServerTime();
}

bool BattlePassManager::HasRedPoint() const {
    // The lists are empty until a season is joined, and without slots there is nothing to claim.
    if (freeUnlock_.empty() || payUnlock_.empty()) return false;
    auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    // Comparing the counts is enough because MarkClaim sets a claim only on an unlocked slot: 2
    // claimed of 3 unlocked shows the point.
    if (count(freeClaim_) < count(freeUnlock_)) return true;
    // Paid slots unlock with the levels even before the track is bought, so they count only after
    // buying.
    return buyState_ == BattlePassBuyState::E_Buyed && count(payClaim_) < count(payUnlock_);
}

// --- Joining and counting --------------------------------------------------------------------------------

void BattlePassManager::Check() {
    // Between seasons nothing changes, so the record of a finished season stays until another one
    // can be joined.
    if (BattleState() != BattlePassBattleState::E_Gaming) return;
    if (IsNeedInspectTicket() && IsCanJoinNowGame()) {
        // The old season is closed and saved first. If the second save is never reached, the
        // record is joined to no season and the next Check joins again.
        GameOverSetValue();
        SaveBattlePassArchiveCacheData();
        JoinGameSetValue();
        SaveBattlePassArchiveCacheData();
        // JoinGameSetValue has just set the track to not bought; a payment of the same product
        // made within this season turns it back to bought.
        RestoreBoughtFromPayments();
    }
    // Triggered on each Check while a season runs, whether or not the player has joined.
    // CheckLevelPass listens to it and returns at once for a player outside the season.
    EventDispatcher::TriggerEvent<EventKey::E_BattlePassLevelPassCheck>();
}

// The count, the paid track, the used daily extras and the slot flags of a season, all back to none.
void BattlePassManager::ClearSeasonProgress() {
    completeCount_ = 0;
    // Set to not bought and not to unknown, because PurchaseChapter offers the track only in that
    // state.
    buyState_ = BattlePassBuyState::E_NotBuy;
    buyDateList_.clear();
    watchDateAndCountDic_.clear();
    freeUnlock_.clear();
    freeClaim_.clear();
    payUnlock_.clear();
    payClaim_.clear();
}

void BattlePassManager::GameOverSetValue() {
    joinState_ = BattlePassJoinState::E_NotJoined;
    joinedChapterId_ = 0;
    joinedLevelNum_ = 0;
    joinedTagId_ = "1001";
    ClearSeasonProgress();
}

void BattlePassManager::JoinGameSetValue() {
    joinState_ = BattlePassJoinState::E_Joined;
    joinedChapterId_ = NowChapterId();
    joinedLevelNum_ = CurrentLevel();
    // The tag is fixed at joining. PaidRowOf picks the paid row by it, so the track and its
    // product do not switch when the shop's tag changes during the season.
    joinedTagId_ = std::to_string(ShopApi::Current().GetUserTag());
    ClearSeasonProgress();
    // Needs joinedChapterId_ from above. A row with "5&5&10" gives each of the four lists three
    // false flags; without a row they stay empty, and MarkClaim then refuses each slot.
    if (std::shared_ptr<BattlePassConfig> row = JoinedSeason()) {
        const size_t slots = Pieces(row->levelCountToReward, '&').size();
        freeUnlock_.assign(slots, false);
        freeClaim_.assign(slots, false);
        payUnlock_.assign(slots, false);
        payClaim_.assign(slots, false);
    }
    engine::Debug::Log("BattlePassManager: joined season " + std::to_string(joinedChapterId_) + " at level " + std::to_string(joinedLevelNum_));
}

void BattlePassManager::OnLevelSuccess(const FinishLevelParam&) {
    // Other levels, and wins outside the joined season, do not count. The unlock flags are not
    // touched here; they wait for CheckLevelPass.
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel() || !InJoinedRunningSeason()) return;
    ++completeCount_;
    SaveBattlePassArchiveCacheData();
}

void BattlePassManager::CheckLevelPass() {
    if (!InJoinedRunningSeason()) return;
    std::optional<std::vector<int>> counts = LevelCountToRewardList();
    if (!counts) return;
    const int total = GetCompleteLevelTotalCount();
    // Kept in 64 bits so that adding up large counts does not overflow an int.
    int64_t sum = 0;
    // The stored lists were sized at joining: a season row lengthened since then unlocks only those.
    const size_t slots = std::min({counts->size(), freeUnlock_.size(), payUnlock_.size()});
    for (size_t i = 0; i < slots; ++i) {
        // The thresholds are running sums: "5&5&10" unlocks at 5, 10 and 20, so a count of 12
        // opens the first two slots.
        sum += (*counts)[i];
        if (total >= sum) {
            // Both tracks unlock together, and MarkClaim decides whether the paid one may be
            // taken. Flags are only set here and not cleared, so a slot stays open if the season's
            // row asks for more levels later.
            freeUnlock_[i] = true;
            payUnlock_[i] = true;
        }
    }
}

int BattlePassManager::GetCompleteLevelTotalCount() const {
    return joinState_ == BattlePassJoinState::E_Joined ? completeCount_ : 0;
}

// --- Tracks ----------------------------------------------------------------------------------------------

std::shared_ptr<BattlePassRewardConfig> BattlePassManager::FreeRow() const {
    if (battlePassConfigs.empty() || battlePassRewardConfigs.empty()) return nullptr;
    // The level at joining decides and not the current one, so the free track stays the same as
    // the player advances. Joined at 40012 gives 12, which a condition of "1,50" covers.
    const int joinedAt = joinedLevelNum_ - 40000;
    for (const auto& row : battlePassRewardConfigs) {
        if (row->type != BattlePassRewardConfig::kFree) continue;
        const std::vector<std::string> ends = Pieces(row->condition, ',');
        // A condition without two ends is passed over instead of being read as a range.
        if (ends.size() < 2) continue;
        // Where ranges overlap, the first row in table order wins.
        if (CommonMethod::TryParseInt(ends[0]) <= joinedAt && joinedAt <= CommonMethod::TryParseInt(ends[1])) return row;
    }
    return nullptr;
}

std::shared_ptr<BattlePassRewardConfig> BattlePassManager::PaidRowOf() const {
    if (battlePassConfigs.empty() || battlePassRewardConfigs.empty()) return nullptr;
    for (const auto& row : battlePassRewardConfigs) {
        // The first paid row that serves the tag stored at joining is taken; without one there is
        // no paid track and no product.
        if (row->type == BattlePassRewardConfig::kPaid && ConditionHasTag(row->condition, joinedTagId_)) return row;
    }
    return nullptr;
}

std::optional<std::vector<std::string>> BattlePassManager::FreeItemsList() const {
    std::shared_ptr<BattlePassRewardConfig> row = FreeRow();
    if (!row) return std::nullopt;
    return Pieces(row->items, SEPERATOR);
}

std::optional<std::vector<std::string>> BattlePassManager::PayItemsList() const {
    std::shared_ptr<BattlePassRewardConfig> row = PaidRowOf();
    if (!row) return std::nullopt;
    std::vector<std::string> slots = Pieces(row->items, SEPERATOR);
    // The loop below reads payClaim_ by slot number, so there must be a flag for each slot. With
    // fewer flags the slots go out as configured.
    if (slots.size() > payClaim_.size()) return slots;
    // Ownership is looked up once for the whole list, as the row names a single theme.
    const bool themeOwned = IsThemeId(row->themeId) && OwnsTheme(CommonMethod::TryParseInt(row->themeId));
    // Head frames and reward head icons have no owner in this game yet: never owned, never replaced.
    for (size_t i = 0; i < slots.size(); ++i) {
        // A claimed slot is shown as configured. Without this, a theme just claimed, and therefore
        // owned, would turn into its replacement in the list.
        if (payClaim_[i]) continue;
        if (themeOwned) ReplaceCosmetic(slots[i], row->themeId, row->themeIdReplace);
    }
    return slots;
}

// This and the getters below each read one column of the paid row and give none when no paid row
// serves the joined tag.
std::optional<std::string> BattlePassManager::ThemeId() const { return Column(PaidRowOf(), &BattlePassRewardConfig::themeId); }
std::optional<std::string> BattlePassManager::ThemeIdReplace() const { return Column(PaidRowOf(), &BattlePassRewardConfig::themeIdReplace); }
std::optional<std::string> BattlePassManager::HeadFrameId() const { return Column(PaidRowOf(), &BattlePassRewardConfig::frameId); }
std::optional<std::string> BattlePassManager::HeadFrameIdReplace() const { return Column(PaidRowOf(), &BattlePassRewardConfig::frameIdReplace); }
std::optional<std::string> BattlePassManager::HeadIconId() const { return Column(PaidRowOf(), &BattlePassRewardConfig::iconId); }
std::optional<std::string> BattlePassManager::HeadIconIdReplace() const { return Column(PaidRowOf(), &BattlePassRewardConfig::iconIdReplace); }
std::optional<std::string> BattlePassManager::GetProductId() const { return Column(PaidRowOf(), &BattlePassRewardConfig::productId); }

std::optional<std::vector<int>> BattlePassManager::LevelCountToRewardList() const {
    // The rows are loaded from id 1 up, so the joined id 0 of a player without a season finds no
    // row and gives none.
    std::shared_ptr<BattlePassConfig> row = battlePassConfigs.empty() ? nullptr : JoinedSeason();
    if (!row) return std::nullopt;
    return CommonMethod::TryParseListInt(row->levelCountToReward, '&');
}

std::string BattlePassManager::BattlePassBgName() const {
    std::shared_ptr<BattlePassConfig> row = JoinedSeason();
    return row ? row->battleBg : "";
}

int BattlePassManager::BattlePassVideoCoins() const {
    std::shared_ptr<BattlePassConfig> row = JoinedSeason();
    return row ? row->videoCoins : 0;
}

int BattlePassManager::BattlePassAdTargetNum() const {
    std::shared_ptr<BattlePassConfig> row = JoinedSeason();
    // The target of 0 without a season also makes HasAdDailyRight false, since no count is below
    // it.
    return row ? row->videoCoinsNum : 0;
}

// Parses "101,1&102,5" into one of item 101 and five of item 102. A piece without a count is
// passed over, so an empty slot text gives an empty list.
std::vector<PropLocalData> BattlePassManager::SlotItems(const std::string& slotText) {
    std::vector<PropLocalData> items;
    for (const std::string& item : Pieces(slotText, '&')) {
        const std::vector<std::string> numbers = Pieces(item, ',');
        if (numbers.size() < 2) continue;
        items.emplace_back(CommonMethod::TryParseInt(numbers[0]), CommonMethod::TryParseInt(numbers[1]));
    }
    return items;
}

bool BattlePassManager::IsBattlePassRewardClaimed(int rewardId) const {
    if (rewardId <= 0) return false;
    std::shared_ptr<BattlePassRewardConfig> row = PaidRowOf();
    if (!row) return false;
    // Reads the configured slots and not PayItemsList, so a theme is found by its own id even
    // while the page shows its replacement.
    const std::vector<std::string> slots = Pieces(row->items, SEPERATOR);
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        for (const PropLocalData& item : SlotItems(slots[slot])) {
            // The first slot that holds the id decides; a slot without a stored flag counts as not
            // claimed.
            if (item.Id == rewardId) return slot < payClaim_.size() && payClaim_[slot];
        }
    }
    return false;
}

// --- Claims ----------------------------------------------------------------------------------------------

std::optional<std::vector<PropLocalData>> BattlePassManager::Claim(int slot, BattlePassSide side) {
    // The mark settles the claim in the preferences and the grant then adds the items. None means
    // that nothing was marked, so nothing is granted either.
    std::optional<std::vector<PropLocalData>> items = MarkClaim(slot, side);
    if (items) GrantMarkedClaim();
    return items;
}

std::optional<std::vector<PropLocalData>> BattlePassManager::MarkClaim(int slot, BattlePassSide side) {
    // A negative slot is refused here, before the cast would turn it into a huge index.
    if (!InJoinedRunningSeason() || slot < 0) return std::nullopt;
    const size_t i = static_cast<size_t>(slot);
    // A reference to the member list, so that setting the flag below changes what the save writes.
    std::vector<bool>& claimed = *ClaimList(side);
    const std::vector<bool>& unlocked = side == BattlePassSide::Free ? freeUnlock_ : payUnlock_;
    // The index is checked against both lists before either is read. After that a claimed or still
    // locked slot is refused, which keeps a slot from being claimed twice.
    if (i >= claimed.size() || i >= unlocked.size() || claimed[i] || !unlocked[i]) return std::nullopt;
    if (side == BattlePassSide::Paid && buyState_ != BattlePassBuyState::E_Buyed) return std::nullopt;
    // Read before the flag is set, because PayItemsList puts in replacements only for unclaimed
    // slots. After the flag, an owned theme would be handed out again instead of its replacement.
    std::optional<std::vector<std::string>> slots = side == BattlePassSide::Free ? FreeItemsList() : PayItemsList();
    if (!slots || i >= slots->size()) return std::nullopt;
    std::vector<PropLocalData> items = SlotItems((*slots)[i]);
    // The flag and the pending grant reach the preferences together; the preferences are saved before
    // any later archive commit, so the grant below (or the next start) always finds them.
    const std::string id = std::to_string(joinedChapterId_) + ":" + SideName(side) + ":" + std::to_string(slot);
    // The paid side's slot 2 in season 3 has the id "3:golden:2". The items are stored as well, so
    // a grant made at a later start gives exactly what was claimed, even if the configuration or
    // the owned themes have changed.
    nlohmann::json mark = {{"id", id}, {"chapter", joinedChapterId_}, {"side", SideName(side)}, {"slot", slot}, {"items", ItemsText(items)}};
    claimed[i] = true;
    {
        UPlayerPrefs::SaveBatch together;
        SaveBattlePassArchiveCacheData();
        UPlayerPrefs::SetString(kPendingClaimKey, mark.dump());
    }
    return items;
}

void BattlePassManager::GrantMarkedClaim() {
    // Called right after a mark and from Init; with no claim pending it ends here.
    const std::string text = UPlayerPrefs::GetString(kPendingClaimKey, "");
    if (text.empty()) return;
    // Parses without exceptions: broken text gives a value that is not an object, the id stays
    // empty, and the mark is logged and dropped below.
    const nlohmann::json mark = nlohmann::json::parse(text, nullptr, false);
    const std::string id = mark.is_object() ? mark.value("id", "") : "";
    // The grant and its id are one archive transaction: an id already there was granted.
    if (!id.empty() && Archive().GetString(kGrantedClaimKey, "") != id) {
        // Any side other than "free" reads as paid, and a missing slot becomes -1, which the next
        // check refuses.
        const bool free = mark.value("side", "") == "free";
        const int slot = mark.value("slot", -1);
        const std::vector<bool>& claimed = free ? freeClaim_ : payClaim_;
        // The mark has to fit the loaded record: the same season, and a slot whose claim flag is
        // set. Granting a mark whose flag is not set would give the items and leave the slot open
        // to be claimed again.
        if (mark.value("chapter", 0) != joinedChapterId_ || slot < 0 || static_cast<size_t>(slot) >= claimed.size() ||
            !claimed[static_cast<size_t>(slot)]) {
            Log::Error("BattlePassManager: a pending claim that the record does not hold, dropped: " + text);
        } else {
            // Opened before AddItems so that the items and the id below fall into one transaction,
            // which lasts to the end of this block.
            SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
            const std::vector<PropLocalData> items = SlotItems(mark.value("items", ""));
            if (!items.empty()) CommonMethod::AddItems(items, PropFrom::BattlePass, true, false, true, "", "", true, 0, false);
            // Written even for a slot without items. It replaces the id before it, which is enough
            // because the single mark key holds one pending claim at a time.
            Archive().SetString(kGrantedClaimKey, id);
        }
    } else if (id.empty()) {
        Log::Error("BattlePassManager: an unreadable pending claim, dropped: " + text);
    }
    // Deleted last. If a stop comes after the grant but before this line, the next start finds the
    // mark again, sees its id in the archive and does not grant twice.
    UPlayerPrefs::DeleteKey(kPendingClaimKey);
}

// --- The paid track --------------------------------------------------------------------------------------

int BattlePassManager::PurchaseChapter() const {
    // 0 means that there is nothing to buy: no running season joined, or a track that is not in
    // the not-bought state. CompletePurchase refuses 0 too.
    if (!InJoinedRunningSeason() || buyState_ != BattlePassBuyState::E_NotBuy) return 0;
    return joinedChapterId_;
}

bool BattlePassManager::CompletePurchase(int chapterId) {
    // Only the joined season is compared, not whether it still runs, so a payment that arrives
    // just after the end still counts as long as no other season was joined.
    if (chapterId == 0 || joinState_ != BattlePassJoinState::E_Joined || joinedChapterId_ != chapterId) {
        Log::Error("BattlePassManager: a purchase for season " + std::to_string(chapterId) + " arrived while the player is in season " +
                   std::to_string(joinedChapterId_) + "; the paid track of the current season stays as it is");
        return false;
    }
    SetBuyState(BattlePassBuyState::E_Buyed);
    return true;
}

bool BattlePassManager::TakePurchase(const std::string& productId) {
    std::optional<std::string> product = GetProductId();
    // Here the season must still run, and the product must be the one of the paid row for the
    // joined tag; an equal product id alone is not enough.
    if (!product || *product != productId || joinState_ != BattlePassJoinState::E_Joined || !InJoinedRunningSeason()) return false;
    // A repeated call for a bought track still answers true but saves nothing.
    if (buyState_ != BattlePassBuyState::E_Buyed) SetBuyState(BattlePassBuyState::E_Buyed);
    return true;
}

// Saves at once, so the bought state does not wait for the next level or claim to be stored.
void BattlePassManager::SetBuyState(BattlePassBuyState state) {
    buyState_ = state;
    SaveBattlePassArchiveCacheData();
}

// --- Daily extras ----------------------------------------------------------------------------------------

std::string BattlePassManager::Today() { return CommonMethod::DateTimeToString(GameManager::ServerTime(), kDayFormat); }

// A paid player in the season joined, while it runs.
bool BattlePassManager::PaidInSeason() const {
    return !battlePassConfigs.empty() && InJoinedRunningSeason() && buyState_ == BattlePassBuyState::E_Buyed;
}

bool BattlePassManager::HasShopDailyRight() const {
    if (!PaidInSeason()) return false;
    // One bonus per server day: the right is gone as soon as today's date is in the list.
    return std::find(buyDateList_.begin(), buyDateList_.end(), Today()) == buyDateList_.end();
}

int BattlePassManager::GetAdHasCompleteNum() const {
    // Without the paid track the count reads as 0 even if entries are stored.
    if (!PaidInSeason()) return 0;
    const std::string today = Today();
    for (const auto& [date, count] : watchDateAndCountDic_) {
        if (date == today) return count;
    }
    return 0;
}

// With a target of 3, counts of 0 to 2 leave the right and 3 ends it.
bool BattlePassManager::HasAdDailyRight() const { return PaidInSeason() && GetAdHasCompleteNum() < BattlePassAdTargetNum(); }

void BattlePassManager::ConsumeAdDailyRight() {
    if (!PaidInSeason()) return;
    const std::string today = Today();
    // Each day has its own entry, so a new server day starts from nothing without a reset. Older
    // entries stay until ClearSeasonProgress.
    auto it = std::find_if(watchDateAndCountDic_.begin(), watchDateAndCountDic_.end(), [&](const auto& e) { return e.first == today; });
    if (it == watchDateAndCountDic_.end()) {
        watchDateAndCountDic_.emplace_back(today, 1);
    } else {
        ++it->second;
    }
    SaveBattlePassArchiveCacheData();
}

void BattlePassManager::ConsumeDailyRight(BattlePassConsume consumeType) {
    // Only the shop bonus is recorded here; watched videos are counted by ConsumeAdDailyRight.
    // Other kinds just save the record.
    if (consumeType == BattlePassConsume::E_Shop) buyDateList_.push_back(Today());
    SaveBattlePassArchiveCacheData();
}

}  // namespace lexora
