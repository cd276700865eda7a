/*
 * Runs the current pass: the scheduler hands over the activity, refreshData picks its reward row
 * and builds the stages, won levels add tokens, and ClaimStage pays the stages those tokens reach.
 * Tokens, purchases and claims live as JSON text in the archive, and Cached holds a parsed copy of
 * them. Each change follows one order: read the archive, write the new text, drop the cached copy,
 * pass the text to the sync helper. Most queries depend on m_Activity and answer 0, false or empty
 * while no pass is set.
 */
#include "meta/passes/minipass/MiniBPManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/assets/Asset.h"
#include "framework/activities/ActivityManager.h"
#include "meta/passes/minipass/MiniBPSyncHelper.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// A claim is saved as one number, pass id * 10000 + stage: pass 12, stage 3 is 120003, which gives
// back 12 by division and 3 by remainder. Stage numbers must stay below 10000, and changing the
// factor would make saved claims unreadable.
constexpr int kStageFactor = 10000;

DataManager& Archive() { return *DataManager::Instance(); }

// Pads with zeros to at least three characters: 7 becomes "007", while 1234 stays as it is.
std::string Padded3(int n) {
    std::string text = std::to_string(n);
    return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

// A plain atlas name: letters, digits, "_" and "-" only, so that a downloaded row cannot reach outside
// the atlas folder.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast. A name such as "../x" fails on its first dot.
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// The fallback also states the expected type: "[1,2]" read with an object as fallback gives that
// object back. Parsing runs with exceptions off, so broken text ends in the fallback too.
nlohmann::json ParseOr(const std::string& text, nlohmann::json fallback) {
    if (text.empty()) return fallback;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_discarded() || j.type() != fallback.type() ? fallback : j;
}

std::map<std::string, int> IntMap(const std::string& text, const char* key) {
    std::map<std::string, int> map;
    const nlohmann::json j = ParseOr(text, nlohmann::json::object());
    if (!text.empty() && !j.is_object()) Log::Error(std::string("MiniBPManager: ") + key + " does not read: " + text);
    // Entries that are not integers are skipped one by one, so a bad value loses its own pass's
    // count and leaves the others.
    for (const auto& [name, value] : j.items()) {
        if (value.is_number_integer()) map[name] = value.get<int>();
    }
    return map;
}

std::map<std::string, std::string> TextMap(const std::string& text) {
    std::map<std::string, std::string> map;
    // The parsed value needs a name here, because items() only refers to it and would outlive a
    // temporary in the loop header.
    const nlohmann::json j = ParseOr(text, nlohmann::json::object());
    for (const auto& [name, value] : j.items()) {
        if (value.is_string()) map[name] = value.get<std::string>();
    }
    return map;
}

std::vector<int> IntList(const std::string& text) {
    std::vector<int> list;
    for (const auto& value : ParseOr(text, nlohmann::json::array())) {
        if (value.is_number_integer()) list.push_back(value.get<int>());
    }
    return list;
}

std::string ListText(const std::vector<int>& list) { return nlohmann::json(list).dump(); }

template <class Map>
std::string MapText(const Map& map) {
    // Starting from an object makes an empty map save as "{}"; a default json value would be
    // written as "null".
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, value] : map) j[name] = value;
    return j.dump();
}

}  // namespace

// --- Start-up and the scheduler ---------------------------------------------------------------------

void MiniBPManager::Init() {
    // The flag keeps a second Init from registering the listeners twice, which would count each
    // won level twice. The configuration is reloaded on every call.
    if (!listening_) {
        ActivityManager* scheduler = ActivityManager::Instance();
        // The scheduler callbacks capture nothing and look the manager up when they run, so they
        // do not hold a pointer to this object.
        scheduler->AddOpenActivityEvents(ActivityName::MiniBP, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
            MiniBPManager::Instance()->activityOpenEvent(a);
        }));
        scheduler->AddCloseActivityEvents(ActivityName::MiniBP, ActivityManager::CloseListener::Make([](int32_t id) {
            MiniBPManager::Instance()->activityCloseEvent(id);
        }));
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &MiniBPManager::refreshData);
        EventDispatcher::AddEventListener(EventKey::E_GameSuccessAndClearArchive, this, &MiniBPManager::OnLevelSuccess);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &MiniBPManager::OnFirebaseSyncSuccess);
        listening_ = true;
    }
    refreshData();
}

void MiniBPManager::Dispose() {
    // These listeners were registered with this object's pointer, so they go before the singleton
    // is disposed of.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &MiniBPManager::refreshData);
        EventDispatcher::RemoveEventListener(EventKey::E_GameSuccessAndClearArchive, this, &MiniBPManager::OnLevelSuccess);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &MiniBPManager::OnFirebaseSyncSuccess);
        listening_ = false;
    }
    Singleton<MiniBPManager>::Dispose();
}

void MiniBPManager::activityOpenEvent(std::shared_ptr<IActivity> activity) {
    // The activity must be set first: LoadAtlas takes the theme from it and refreshData the reward
    // type. The event comes last, so its listeners find the new stages. An activity of another
    // type leaves the pointer null.
    m_Activity = std::dynamic_pointer_cast<MiniBPActivity>(activity);
    LoadAtlas();
    refreshData();
    EventDispatcher::TriggerEvent<EventKey::E_MiniBPOpen>();
}

void MiniBPManager::activityCloseEvent(int32_t) {
    // Only the activity is dropped. The atlas and the built stages stay until the next load or
    // refresh, so callers must ask IsOpening or IsInSettle and not judge by the stage list.
    m_Activity.reset();
    EventDispatcher::TriggerEvent<EventKey::E_MiniBPClose>();
}

void MiniBPManager::LoadAtlas() {
    if (!m_Activity) return;
    const std::string& theme = m_Activity->UITheme();
    if (!IsPlainName(theme)) {
        Log::Error("MiniBPManager: the atlas name \"" + theme + "\" is not a plain name; the templates' pictures stay");
        // Dropping the previous atlas keeps a new pass from showing the pictures of the one before
        // it.
        m_Atlas.reset();
        return;
    }
    m_Atlas = ResourcesManager::Instance()->Load<engine::SpriteAtlas>("Atlas/" + theme);
}

// Rebuilds everything derived from the configuration tables, when a pass opens as well as when a
// new online database is loaded. Rows are copied, so the stages do not depend on the query
// results.
void MiniBPManager::refreshData() {
    m_MiniBPOutputConfigs.clear();
    m_MiniBPRewardConfigs.clear();
    DataManager& data = Archive();
    for (const auto& row : data.SelectConfigArrayT<MiniBPOutputConfig>({"Id"}, {">"}, {Value(0)}, {})) {
        if (row) m_MiniBPOutputConfigs.push_back(*row);
    }
    for (const auto& row : data.SelectConfigArrayT<MiniBPRewardConfig>({"Id"}, {">"}, {Value(0)}, {})) {
        if (row) m_MiniBPRewardConfigs.push_back(*row);
    }
    // Without a pass the wanted id is 0, which matches no row because only ids above 0 are
    // selected; the stage list then ends up empty.
    const int wanted = m_Activity ? m_Activity->RewardType() : 0;
    m_MiniBPRewardConfig.reset();
    for (const MiniBPRewardConfig& row : m_MiniBPRewardConfigs) {
        if (row.ID == wanted) {
            m_MiniBPRewardConfig = row;
            break;
        }
    }
    m_MiniBPStageRewards = m_MiniBPRewardConfig ? BuildStages(*m_MiniBPRewardConfig) : std::vector<MiniBPStageReward>{};
    maxTokenNeed = 0;
    // The maximum is taken over all stages instead of from the last one, as BuildStages lets
    // unsorted thresholds through.
    for (const MiniBPStageReward& stage : m_MiniBPStageRewards) maxTokenNeed = std::max(maxTokenNeed, stage.TokenNeed);
    EventDispatcher::TriggerEvent<EventKey::E_MiniBPRefreshConfigData>();
}

void MiniBPManager::OnFirebaseSyncSuccess() {
    // The sync can have changed the saved records, so the parsed copy goes before the event;
    // listeners that ask for counts then read the archive again.
    DropCache();
    EventDispatcher::TriggerEvent<EventKey::E_MiniBPRefreshSyncData>();
}

// --- The current pass ---------------------------------------------------------------------------------

bool MiniBPManager::IsConfigOpen() const {
    ConstantData* constants = ConstantData::Instance();
    // The player record is tested before its level is read, so the pass counts as closed until a
    // player is loaded. The unlock level itself already qualifies.
    return constants->IsFunctionOpen(E_FunctionConfig::E_MiniBP) && DataManager::Player &&
           DataManager::Player->CurrentLevel >= constants->GetFunctionUnlockLevel(E_FunctionConfig::E_MiniBP);
}

bool MiniBPManager::IsOpening() const {
    // The end time is checked besides the state, so a pass whose time has run out stops counting
    // as open even if its state still says Opening.
    return IsConfigOpen() && m_Activity && !m_Activity->CheckEnd() && m_Activity->ActiveType == ActiveType::Opening;
}

bool MiniBPManager::IsInSettle() const { return IsConfigOpen() && m_Activity && m_Activity->ActiveType == ActiveType::Settle; }

bool MiniBPManager::IsCanSettle() { return IsInSettle() && CheckUncollectedRewardCount(TokenCount()) > 0; }

int MiniBPManager::ActivityID() const { return m_Activity ? m_Activity->ActivityID() : 0; }

engine::DateTime MiniBPManager::FinishTime() const { return m_Activity ? m_Activity->Time.endTime : engine::DateTime(); }

int MiniBPManager::ThemeNameId() const {
    return m_Activity && m_Activity->ThemeNameID() != 0 ? m_Activity->ThemeNameID() : kDefaultThemeNameId;
}

int MiniBPManager::CollectionNameID() const {
    return m_Activity && m_Activity->CollectionNameID() != 0 ? m_Activity->CollectionNameID() : kDefaultCollectionNameId;
}

// --- The saved records ----------------------------------------------------------------------------------

MiniBPManager::Records& MiniBPManager::Cached() {
    // Parses the four records on the first read after a drop. The returned reference points into
    // the cache and is dead after DropCache, so no caller may keep it across a setter.
    if (cache_) return *cache_;
    ++recordReads_;
    DataManager& data = Archive();
    Records r;
    r.tokens = IntMap(data.GetString(kTokenCountKey, ""), kTokenCountKey);
    r.payed = TextMap(data.GetString(kPayedRecordKey, ""));
    r.basic = IntList(data.GetString(kBasicRecordKey, ""));
    r.pay = IntList(data.GetString(kPayRecordKey, ""));
    cache_ = std::move(r);
    return *cache_;
}

void MiniBPManager::DropCache() { cache_.reset(); }

int MiniBPManager::TokenCount() {
    if (!m_Activity) return 0;
    const Records& r = Cached();
    auto it = r.tokens.find(std::to_string(ActivityID()));
    return it == r.tokens.end() ? 0 : it->second;
}

void MiniBPManager::SetTokenCount(int count) {
    if (!m_Activity) return;
    // The map is read from the archive and written back whole, so the token counts of other passes
    // survive the change.
    std::map<std::string, int> tokens = IntMap(Archive().GetString(kTokenCountKey, ""), kTokenCountKey);
    tokens[std::to_string(ActivityID())] = count;
    const std::string text = MapText(tokens);
    Archive().SetString(kTokenCountKey, text);
    DropCache();
    MiniBPSyncHelper::UpdateMiniBPSyncData_tokenCount(text);
}

// Takes the gain just stored off again to ask about the moment before it. With a maximum of 45, a
// gain of 8 and 50 tokens now, 42 is below 45, so the level still counted.
bool MiniBPManager::IsInCollecting(int collectCount) { return IsOpening() && TokenCount() - collectCount < MaxTokenCount(); }

int MiniBPManager::GetOutputCount(int levelNumber, int answerCount) const {
    for (const MiniBPOutputConfig& row : m_MiniBPOutputConfigs) {
        if (row.LevelNumStart <= levelNumber && levelNumber < row.LevelNumEnd) {
            // The first row whose level range fits decides. If the answer count lies outside its
            // columns the search stops, and the result is the logged 0 below.
            if (std::optional<int32_t> count = row.AnswerNum(answerCount)) return *count;
            break;
        }
    }
    Log::Error("[MiniBPManager] GetOutputCount error");
    return 0;
}

bool MiniBPManager::CheckIsBasicCollected(int stage) {
    const std::vector<int>& record = Cached().basic;
    return std::find(record.begin(), record.end(), ActivityID() * kStageFactor + stage) != record.end();
}

bool MiniBPManager::CheckIsPayCollected(int stage) {
    const std::vector<int>& record = Cached().pay;
    return std::find(record.begin(), record.end(), ActivityID() * kStageFactor + stage) != record.end();
}

// Counts stages, not rewards: a reached stage with both its free and paid reward open adds 1. The
// paid reward matters only once the free one is claimed and the pass is paid for.
int MiniBPManager::CheckUncollectedRewardCount(int tokenCount) {
    int open = 0;
    const bool payed = IsPayedForReward();
    for (const MiniBPStageReward& stage : m_MiniBPStageRewards) {
        if (stage.TokenNeed > tokenCount) continue;
        if (!CheckIsBasicCollected(stage.StageId)) {
            ++open;
        } else if (payed && !CheckIsPayCollected(stage.StageId)) {
            ++open;
        }
    }
    return open;
}

// Gives the bounds of the progress step that holds the count. With thresholds 10, 25 and 45, a
// count of 30 gives 25 to 45, and exactly 25 already belongs to that step.
void MiniBPManager::GetStageRewardRange(int tokenCount, int& tokenStart, int& tokenEnd) const {
    tokenStart = 0;
    tokenEnd = 1;
    for (size_t k = 0; k < m_MiniBPStageRewards.size(); ++k) {
        const int threshold = m_MiniBPStageRewards[k].TokenNeed;
        const int previous = k == 0 ? 0 : m_MiniBPStageRewards[k - 1].TokenNeed;
        if (previous <= tokenCount && tokenCount < threshold) {
            tokenStart = previous;
            tokenEnd = threshold;
            break;
        }
    }
    // Past the last threshold the range is one token wide, 45 to 46 in the same example, so a
    // progress fraction never divides by zero. With no stages this gives 0 to 1.
    if (tokenCount >= maxTokenNeed) {
        tokenStart = maxTokenNeed;
        tokenEnd = maxTokenNeed + 1;
    }
}

int MiniBPManager::LevelOutputTotalCount() const {
    std::optional<WordGameApi::CollectOutput> output = WordGameApi::Current().LevelCollectOutput();
    if (!output || output->collectType != static_cast<int>(CellCollectType::Shell)) return 0;
    return output->total;
}

bool MiniBPManager::SucceedNeedFlyCollectItem() {
    std::optional<WordGameApi::CollectOutput> output = WordGameApi::Current().LevelCollectOutput();
    return output && IsInCollecting(output->total) && output->collectType == static_cast<int>(CellCollectType::Shell);
}

void MiniBPManager::OnLevelSuccess(bool isNewMainLevel) {
    // Levels not flagged as new main levels earn nothing, nor does a win outside the open time,
    // even during settlement.
    if (!IsOpening() || !isNewMainLevel) return;
    std::optional<WordGameApi::CollectOutput> output = WordGameApi::Current().LevelCollectOutput();
    if (!output || output->collectType != static_cast<int>(CellCollectType::Shell)) return;
    int n = output->total;
    // A paid pass doubles the gain: a level worth 8 tokens adds 16, and 16 is also the number
    // reported. The count is stored before the report, whose stage values are derived from it.
    if (IsPayedForReward()) n *= 2;
    SetTokenCount(TokenCount() + n);
    PutBasicOutput(n, 0);
}

// --- The paid track -------------------------------------------------------------------------------------

bool MiniBPManager::IsPayRewardActive() const { return m_Activity && m_Activity->IsPayShow() && m_Activity->PayShowCondition(); }

bool MiniBPManager::IsPayedForReward() {
    // A saved purchase counts only while the paid track is active for this player. If the tag
    // condition stops holding, the doubling and the paid claims stop too, but the record stays.
    if (!IsPayRewardActive()) return false;
    const Records& r = Cached();
    return r.payed.count(std::to_string(ActivityID())) > 0;
}

std::string MiniBPManager::RewardProductId() const { return m_MiniBPRewardConfig ? m_MiniBPRewardConfig->ProductID : ""; }

std::vector<PropLocalData> MiniBPManager::RewardProductRewards() const {
    if (!m_MiniBPRewardConfig) return {};
    return CommonMethod::ParsePropListString(m_MiniBPRewardConfig->ExtraReward, ',', '&');
}

// Saves which pass, product and extra rewards the purchase is for. PayForReward can then credit
// the right pass even if another one is running, or none, when the purchase completes. A later
// call replaces the earlier entry.
void MiniBPManager::BeginPurchase() {
    if (!m_Activity || RewardProductId().empty()) return;
    nlohmann::json pending = {{"id", ActivityID()},
                              {"product", RewardProductId()},
                              {"rewards", m_MiniBPRewardConfig ? m_MiniBPRewardConfig->ExtraReward : std::string()}};
    Archive().SetString(kPendingPurchaseKey, pending.dump());
}

namespace {

struct PendingPurchase {
    int id = 0;
    std::string product;
    std::string rewards;
};

std::optional<PendingPurchase> ReadPending() {
    const nlohmann::json j = ParseOr(DataManager::Instance()->GetString(MiniBPManager::kPendingPurchaseKey, ""), nlohmann::json::object());
    // Empty or damaged text falls through here as no pending purchase. The id must be positive,
    // since PayForReward uses 0 for no pass found.
    if (!j.contains("id") || !j["id"].is_number_integer() || !j.contains("product") || !j["product"].is_string()) return std::nullopt;
    PendingPurchase p{j["id"].get<int>(), j["product"].get<std::string>(), j.value("rewards", std::string())};
    if (p.id <= 0 || p.product.empty()) return std::nullopt;
    return p;
}

}  // namespace

std::string MiniBPManager::PurchaseProductId() {
    if (std::optional<PendingPurchase> pending = ReadPending()) return pending->product;
    return RewardProductId();
}

std::vector<PropLocalData> MiniBPManager::PurchaseRewards() {
    // The reward text saved at the start of the purchase wins over the current row, so a
    // configuration change in between does not alter it. Ask before PayForReward, which clears the
    // pending entry; afterwards the answer comes from the current pass.
    if (std::optional<PendingPurchase> pending = ReadPending()) return CommonMethod::ParsePropListString(pending->rewards, ',', '&');
    return RewardProductRewards();
}

// Credits a completed purchase to a pass: first to the pending one if its product matches, else to
// the current pass if it sells that product. False means nothing was recorded. The extra rewards
// are not granted here.
bool MiniBPManager::PayForReward(const std::string& productID) {
    int passId = 0;
    if (std::optional<PendingPurchase> pending = ReadPending(); pending && pending->product == productID) {
        passId = pending->id;
    } else if (m_Activity && !productID.empty() && productID == RewardProductId()) {
        passId = ActivityID();
    }
    if (passId == 0) {
        Log::Error("MiniBPManager: a purchase of " + productID + " that no pass takes");
        return false;
    }
    std::map<std::string, std::string> payed = TextMap(Archive().GetString(kPayedRecordKey, ""));
    payed[std::to_string(passId)] = productID;
    const std::string text = MapText(payed);
    Archive().SetString(kPayedRecordKey, text);
    // Cleared only after the purchase is recorded. If the game stops between the two writes, the
    // pending entry is still there, and applying it again just writes the same record.
    Archive().SetString(kPendingPurchaseKey, "");
    DropCache();
    MiniBPSyncHelper::UpdateMiniBPSyncData_payedRecord(text);
    return true;
}

// --- Claims ---------------------------------------------------------------------------------------------

std::vector<int> MiniBPManager::CurrentClaims(const std::vector<int>& record) const {
    std::vector<int> claims;
    for (int e : record) {
        if (e / kStageFactor == ActivityID()) claims.push_back(e);
    }
    return claims;
}

std::string MiniBPManager::WithClaim(std::vector<int>& record, int stage) {
    // Claims of other passes are dropped on each write, which keeps the list short. For pass 12,
    // [110001, 120001] plus stage 2 becomes [120001, 120002]; claiming stage 2 again changes
    // nothing.
    record = CurrentClaims(record);
    const int entry = ActivityID() * kStageFactor + stage;
    if (std::find(record.begin(), record.end(), entry) == record.end()) record.push_back(entry);
    return ListText(record);
}

void MiniBPManager::CollectProgressItemBasicReward(int stage) {
    if (!m_Activity) return;
    std::vector<int> record = IntList(Archive().GetString(kBasicRecordKey, ""));
    const std::string text = WithClaim(record, stage);
    Archive().SetString(kBasicRecordKey, text);
    DropCache();
    MiniBPSyncHelper::UpdateMiniBPSyncData_basicRewardCollectedRecords(text);
}

void MiniBPManager::CollectProgressItemPayReward(int stage) {
    if (!m_Activity) return;
    std::vector<int> record = IntList(Archive().GetString(kPayRecordKey, ""));
    const std::string text = WithClaim(record, stage);
    Archive().SetString(kPayRecordKey, text);
    DropCache();
    MiniBPSyncHelper::UpdateMiniBPSyncData_payRewardCollectedRecords(text);
}

const MiniBPStageReward* MiniBPManager::Stage(int stage) const {
    for (const MiniBPStageReward& s : m_MiniBPStageRewards) {
        if (s.StageId == stage) return &s;
    }
    return nullptr;
}

// Pays the requested rewards of one stage and reports which of the two were really taken. Claims
// work while the pass is open and during settlement. An unknown stage, too few tokens or rewards
// already claimed give an empty result, and nothing is written.
MiniBPClaimResult MiniBPManager::ClaimStage(int stage, bool basic, bool pay) {
    MiniBPClaimResult result;
    const MiniBPStageReward* s = Stage(stage);
    if (!m_Activity || !s || (!IsOpening() && !IsInSettle()) || TokenCount() < s->TokenNeed) return result;
    // Both answers are fixed before anything is recorded, because the Collect calls below change
    // the records they are read from.
    result.basic = basic && !CheckIsBasicCollected(stage);
    result.pay = pay && IsPayedForReward() && !CheckIsPayCollected(stage);
    if (!result.Any()) return result;
    // For pass 12 and stage 3 the texts are "miniBP-012", "miniBP-012-003" and
    // "miniBP-012-003-Premium".
    const std::string pass = "miniBP-" + Padded3(ActivityID());
    const std::string stageText = pass + "-" + Padded3(stage);
    const std::string premium = stageText + "-Premium";
    {
        // The records and the grants reach the archive together: a game that ends in between has
        // neither, and a claim already recorded is never granted again.
        SQLite3Batch together(Archive().LocalSQLite3Operate.get());
        if (result.basic) {
            CollectProgressItemBasicReward(stage);
            // An empty reward is still recorded as claimed, so its stage does not stay open in
            // CheckUncollectedRewardCount.
            if (s->BasicReward.Id != 0 && s->BasicReward.Count > 0) {
                CommonMethod::AddItem({.id = s->BasicReward.Id, .count = s->BasicReward.Count, .from = PropFrom::MiniBP,
                                       .refreshGoldCount = false, .customFrom = stageText, .scene = pass,
                                       .playSound = false});
            }
        }
        if (result.pay) {
            CollectProgressItemPayReward(stage);
            // With the free reward in the same tap the scene is the stage text, alone it is the pass text.
            if (s->PayReward.Id != 0 && s->PayReward.Count > 0) {
                CommonMethod::AddItem({.id = s->PayReward.Id, .count = s->PayReward.Count, .from = PropFrom::MiniBP,
                                       .refreshGoldCount = false, .customFrom = premium,
                                       .scene = result.basic ? stageText : pass, .playSound = false});
            }
        }
    }
    // Sent after the records are written, so the claim lists in the report include this stage.
    // Type 1 marks a claim without tokens; a level's gain is reported with type 0.
    PutBasicOutput(0, 1);
    return result;
}

// --- Report values --------------------------------------------------------------------------------------

int MiniBPManager::GetStageNum() {
    const int tokens = TokenCount();
    int reached = 0;
    for (const MiniBPStageReward& stage : m_MiniBPStageRewards) {
        if (stage.TokenNeed > tokens) break;
        reached = stage.StageId;
    }
    return reached;
}

// Looks at all stages, so it differs from GetStageNum when thresholds are unsorted: with 10, 30,
// 25 and 27 tokens this gives 3 and GetStageNum gives 1.
int MiniBPManager::GetMaxRewardUnlockStage() {
    const int tokens = TokenCount();
    int highest = 0;
    for (const MiniBPStageReward& stage : m_MiniBPStageRewards) {
        if (stage.TokenNeed <= tokens) highest = std::max(highest, stage.StageId);
    }
    return highest;
}

// Lists the free claims of the current pass in the order they were made: 120001 and 120003 become
// "1,3". Paid claims are left out here and in the two methods below.
std::string MiniBPManager::GetRewardClaimStage() {
    std::string text;
    for (int e : CurrentClaims(Cached().basic)) {
        if (!text.empty()) text += ",";
        text += std::to_string(e % kStageFactor);
    }
    return text;
}

int MiniBPManager::GetTotalRewardClaimStage() { return static_cast<int>(CurrentClaims(Cached().basic).size()); }

int MiniBPManager::GetMaxRewardClaimStage() {
    int highest = 0;
    for (int e : CurrentClaims(Cached().basic)) highest = std::max(highest, e % kStageFactor);
    return highest;
}

void MiniBPManager::PutBasicOutput(int collectNum, int rewardClaimType) {
    MiniBpReportValues v;
    v.eventId = GetEventId();
    v.stageNum = GetStageNum();
    v.collectNum = collectNum;
    v.totalCollectNum = GetTotalCollectNum();
    v.maxRewardUnlockStage = GetMaxRewardUnlockStage();
    v.rewardClaimStage = GetRewardClaimStage();
    v.totalRewardClaimStage = GetTotalRewardClaimStage();
    v.maxRewardClaimStage = GetMaxRewardClaimStage();
    v.rewardClaimType = rewardClaimType;
    ReportSink::Current().PutMiniBpBasicOutput(v);
}

// --- Pictures -------------------------------------------------------------------------------------------

bool MiniBPManager::IsAtalsVaild() const {
    if (!m_Atlas) return false;
    for (const std::string& name : m_Atlas->SpriteNames()) {
        // One sprite whose name lacks "wordbp_" rejects the whole atlas, while an atlas without
        // sprites passes.
        if (name.empty() || name.find("wordbp_") == std::string::npos) return false;
    }
    return true;
}

std::shared_ptr<engine::Sprite> MiniBPManager::AtlasSprite(const char* name) const { return m_Atlas ? m_Atlas->GetSprite(name) : nullptr; }

}  // namespace lexora
