/*
 * Runs a chain of gift steps that is open during configured time windows. Init loads the windows
 * and the two step tables, and EndlessGiftIsActive compares the current window's event ID with the
 * saved one and starts a fresh chain when they differ. The event ID, segment tag, current step and
 * level progress live in UPlayerPrefs, so a chain outlasts a restart. Won levels raise the
 * progress of a Free step, and a granted purchase moves the chain past a Pay step.
 */
#include "meta/offers/EndlessGiftManager.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "shop/ShopApi.h"

namespace lexora {

namespace {

// Reads the rows with an ID above 0; the suffix picks the table variant. Without a data manager
// the list is empty.
std::vector<EndlessGiftRewardConfig> ReadTable(const std::string& suffix) {
    std::vector<EndlessGiftRewardConfig> rows;
    DataManager* data = DataManager::CurrentInstance();
    if (!data) return rows;
    for (const auto& row : data->SelectConfigArrayT<EndlessGiftRewardConfig>({"ID"}, {">"}, {Value(0)}, {}, suffix)) {
        if (row) rows.push_back(*row);
    }
    return rows;
}

}  // namespace

void EndlessGiftManager::Init() {
    mEndlessGiftUserTag = UPlayerPrefs::GetInt(kUserTag, 0);
    mWindowText = ConstantData::Instance()->GetConstantData(ConstantID::E_EnelessGiftActiveCfg);
    mWindows = offers::ParseEndlessWindows(mWindowText);
    mRows = ReadTable("");
    mNewRows = ReadTable("_New");
    // The cached lists were built from the previous rows, so they are dropped whenever the tables
    // are replaced.
    mByTag.clear();
    isInit = true;
    Listen();
}

void EndlessGiftManager::Listen() {
    // Init may run again without registering the handlers twice.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &EndlessGiftManager::OnLevelSuccess);
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &EndlessGiftManager::ReLoadEndlessCfg);
    EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &EndlessGiftManager::ReLoadEndlessCfg);
}

void EndlessGiftManager::ReLoadEndlessCfg() {
    // The constants are refreshed before the window text is read, else the old text would be
    // parsed again. The saved event ID and step stay untouched, so a running chain goes on as long
    // as its window keeps its ID.
    ConstantData::Instance()->RefreshConstantConfigs();
    mWindowText = ConstantData::Instance()->GetConstantData(ConstantID::E_EnelessGiftActiveCfg);
    mWindows = offers::ParseEndlessWindows(mWindowText);
    mRows = ReadTable("");
    mNewRows = ReadTable("_New");
    mByTag.clear();
    // A cloud copy taken may bring another tag.
    mEndlessGiftUserTag = UPlayerPrefs::GetInt(kUserTag, 0);
}

// Replaces the tables only. The windows come from Init, ReLoadEndlessCfg or SetWindowText, and
// without them the gift stays inactive.
void EndlessGiftManager::SetRows(std::vector<EndlessGiftRewardConfig> rows, std::vector<EndlessGiftRewardConfig> newRows) {
    mRows = std::move(rows);
    mNewRows = std::move(newRows);
    mByTag.clear();
    mEndlessGiftUserTag = UPlayerPrefs::GetInt(kUserTag, 0);
    isInit = true;
}

void EndlessGiftManager::SetWindowText(const std::string& text) {
    mWindowText = text;
    mWindows = offers::ParseEndlessWindows(text);
}

bool EndlessGiftManager::UseNewConfig() const {
    DataManager* data = DataManager::CurrentInstance();
    const std::string install = data ? data->GetString("InstallApkTime", "") : "";
    return offers::InstallTimeInRange(ConstantData::Instance()->GetConstantData(ConstantID::E_IsUseNewEndlessGiftRewardConfig), install);
}

// The key joins the table choice with the tag, so a change of UseNewConfig cannot return rows of
// the other table. The reference points into mByTag and must not be held across a reload, Init or
// SetRows, which clear it.
const std::vector<EndlessGiftRewardConfig>& EndlessGiftManager::RowsOf(int tag) {
    const bool useNew = UseNewConfig();
    auto key = std::make_pair(useNew, tag);
    auto it = mByTag.find(key);
    if (it != mByTag.end()) return it->second;
    std::vector<EndlessGiftRewardConfig> rows;
    for (const auto& row : useNew ? mNewRows : mRows) {
        if (row.TagId == tag) rows.push_back(row);
    }
    // StartChain takes the front row as the first step and IsCompleted the back row as the last,
    // so the order by ID is required.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.ID < b.ID; });
    return mByTag.emplace(key, std::move(rows)).first->second;
}

// More than a query: it also stores the window's end in cfgEndTime and may reset the saved chain.
// With event 3 saved and a window of event 4 open, StartChain(4) runs before true is returned.
bool EndlessGiftManager::EndlessGiftIsActive() {
    if (!isInit || !mWindows) return false;
    std::optional<offers::EndlessWindowNow> now = offers::EndlessWindowAt(*mWindows, GameManager::ServerTime());
    if (!now) return false;
    cfgEndTime = now->end;
    if (now->eventId != UPlayerPrefs::GetInt(kActiveId, 0)) StartChain(now->eventId);
    return true;
}

void EndlessGiftManager::StartChain(int eventId) {
    UPlayerPrefs::SetInt(kActiveId, eventId);
    int tag = ShopApi::Current().GetUserTag();
    // A segment without rows of its own gets the fallback chain. The tag finally used is the one
    // saved.
    if (RowsOf(tag).empty()) tag = kFallbackTag;
    mEndlessGiftUserTag = tag;
    UPlayerPrefs::SetInt(kUserTag, tag);
    const std::vector<EndlessGiftRewardConfig>& rows = RowsOf(tag);
    if (rows.empty()) Log::Error("EndlessGift: no chain for segment " + std::to_string(tag) + ", the window offers nothing");
    // An empty chain saves step 0, and IsCompleted then reports it as finished.
    UPlayerPrefs::SetInt(kCurrentRewardId, rows.empty() ? 0 : rows.front().ID);
    UPlayerPrefs::SetInt(kLevelProgress, 0);
    UPlayerPrefs::SetBool(kGuide, false);
}

// Goes by the tag saved when the chain began, not by the shop's present one, so a player who
// changes segment within a window keeps the same chain.
const std::vector<EndlessGiftRewardConfig>& EndlessGiftManager::GetCurrentUserTagRewardDatas() { return RowsOf(mEndlessGiftUserTag); }

std::optional<EndlessGiftRewardConfig> EndlessGiftManager::GetRewardData(int rewardId) {
    for (const auto& row : GetCurrentUserTagRewardDatas()) {
        if (row.ID == rewardId) return row;
    }
    return std::nullopt;
}

EndlessGiftGetRewardType EndlessGiftManager::TypeOf(const EndlessGiftRewardConfig& row) {
    // The order decides for rows with several fields set: one with both ADNeed and level filled is
    // an AD step. Pay is what remains when both are 0.
    if (row.ADNeed != 0) return EndlessGiftGetRewardType::AD;
    if (row.level != 0) return EndlessGiftGetRewardType::Free;
    return EndlessGiftGetRewardType::Pay;
}

EndlessGiftGetRewardType EndlessGiftManager::GetRewardType(int rewardId) {
    std::optional<EndlessGiftRewardConfig> row = GetRewardData(rewardId);
    return row ? TypeOf(*row) : EndlessGiftGetRewardType::None;
}

std::optional<EndlessGiftRewardConfig> EndlessGiftManager::GetCurrentRewardData() { return GetRewardData(EndlessGiftCurrentRewardId()); }

EndlessGiftGetRewardType EndlessGiftManager::GetCurrentRewardType() { return GetRewardType(EndlessGiftCurrentRewardId()); }

int EndlessGiftManager::GetCurrentRewardNeedTotalLevelProgress() {
    std::optional<EndlessGiftRewardConfig> row = GetCurrentRewardData();
    // Zero, for a missing row or one without a level goal, keeps AddLevelProgress from counting.
    return row ? row->level : 0;
}

int EndlessGiftManager::EndlessGiftCurrentRewardId() const { return UPlayerPrefs::GetInt(kCurrentRewardId, 0); }
void EndlessGiftManager::SetEndlessGiftCurrentRewardId(int id) { UPlayerPrefs::SetInt(kCurrentRewardId, id); }
int EndlessGiftManager::EndlessGiftCurrentLevelProgress() const { return UPlayerPrefs::GetInt(kLevelProgress, 0); }
void EndlessGiftManager::SetEndlessGiftCurrentLevelProgress(int progress) { UPlayerPrefs::SetInt(kLevelProgress, progress); }
bool EndlessGiftManager::EndlessGiftGuideDone() const { return UPlayerPrefs::GetBool(kGuide, false); }
void EndlessGiftManager::SetEndlessGiftGuideDone(bool done) { UPlayerPrefs::SetBool(kGuide, done); }

int EndlessGiftManager::GetUnlockLevel() const {
    return std::max(0, ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Endless_Gift));
}

bool EndlessGiftManager::IsCompleted() {
    const std::vector<EndlessGiftRewardConfig>& rows = GetCurrentUserTagRewardDatas();
    // With IDs 11 to 15 the chain is complete once the current step is 16.
    return rows.empty() || EndlessGiftCurrentRewardId() > rows.back().ID;
}

void EndlessGiftManager::AddLevelProgress() {
    const int progress = EndlessGiftCurrentLevelProgress();
    // Progress stops at the goal: with 3 levels needed it goes 0, 1, 2, 3 and stays there.
    if (progress < GetCurrentRewardNeedTotalLevelProgress()) SetEndlessGiftCurrentLevelProgress(progress + 1);
}

// Pairs the two comma lists by position. Items "1,2,3" with counts "5,10" give two rewards and a
// logged error; surplus counts are dropped silently.
std::vector<PropLocalData> EndlessGiftManager::GetRewardPropIdAndPropCount(const EndlessGiftRewardConfig& row) {
    std::vector<PropLocalData> rewards;
    const std::vector<int32_t> ids = CommonMethod::TryParseListInt(row.propID, ',');
    const std::vector<int32_t> counts = CommonMethod::TryParseListInt(row.propCount, ',');
    if (counts.size() < ids.size()) {
        Log::Error("EndlessGift: step " + std::to_string(row.ID) + " names more items than counts");
    }
    for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) rewards.emplace_back(ids[i], counts[i]);
    return rewards;
}

void EndlessGiftManager::BeginPurchase(int stepId) {
    // Saves the event and step as, for example, "4&12", so that a grant arriving after a restart
    // can still be matched to its step.
    UPlayerPrefs::SetString(kBuyingStep, std::to_string(UPlayerPrefs::GetInt(kActiveId, 0)) + "&" + std::to_string(stepId));
}

void EndlessGiftManager::CancelPurchase() { UPlayerPrefs::DeleteKey(kBuyingStep); }

void EndlessGiftManager::ApplicationQuitBeforeBuyFinish(const std::string& productId) {
    const std::vector<int32_t> bought = CommonMethod::TryParseListInt(UPlayerPrefs::GetString(kBuyingStep, ""), '&');
    // The note is removed before any check, so one purchase note can advance the chain once at
    // most.
    UPlayerPrefs::DeleteKey(kBuyingStep);
    if (bought.size() != 2) {
        Log::Error("EndlessGift: " + productId + " was granted without a step bought here; the chain stays");
        return;
    }
    const int current = EndlessGiftCurrentRewardId();
    std::optional<EndlessGiftRewardConfig> row = GetRewardData(current);
    // The chain moves only if the event, the step, its Pay type and the product all still match. A
    // note "4&12" is refused when event 5 has begun or the chain stands at step 13.
    if (bought[0] != UPlayerPrefs::GetInt(kActiveId, 0) || bought[1] != current || !row ||
        TypeOf(*row) != EndlessGiftGetRewardType::Pay || row->purchase != productId) {
        Log::Error("EndlessGift: the step bought with " + productId + " is no longer the current one; the chain stays");
        return;
    }
    // The next step is simply the next number, so the IDs of a chain have to be consecutive. After
    // the last one the value passes the final ID, which IsCompleted reads as the end.
    SetEndlessGiftCurrentRewardId(current + 1);
}

void EndlessGiftManager::OnLevelSuccess(const FinishLevelParam& param) {
    if (param.levelMode != LevelMode::Main && param.levelMode != LevelMode::Master) return;
    // EndlessGiftIsActive must come first because it may start a new chain; the checks after it
    // then read that chain's step, and this win can already count for it.
    if (!EndlessGiftIsActive() || IsCompleted()) return;
    if (GetCurrentRewardType() == EndlessGiftGetRewardType::Free) AddLevelProgress();
}

}  // namespace lexora
