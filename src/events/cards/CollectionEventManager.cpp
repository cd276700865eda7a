/*
 * Holds the running instance of the card event and the player's stars and stages in it. The
 * activity scheduler delivers the instance through onOpenActivity, and the state questions are
 * answered from it together with the archive and the card manager. Stars and stage indexes are
 * stored as JSON maps keyed by activity id, so instances do not mix. A stage ends when its themes
 * and its stage reward are claimed; NextIndex then moves on and has the card manager clear its
 * progress.
 */
#include "events/cards/CollectionEventManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Debug.h"
#include "engine/assets/Asset.h"
#include "events/cards/CardCollectionManager.h"
#include "framework/activities/ActivityManager.h"
#include "platform/Reachability.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

CardCollectionManager& Cards() { return *CardCollectionManager::Instance(); }

// A JSON map activity id -> int from a key; an empty or unreadable text gives an empty map.
nlohmann::ordered_json ReadMap(const char* key) {
    // The last argument of parse turns exceptions off: bad text comes back as a discarded value,
    // which is tested below, so a damaged entry cannot throw into the callers.
    const std::string text = Archive().GetString(key, "");
    if (text.empty()) return nlohmann::ordered_json::object();
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string("CollectionEventManager: ") + key + " does not read as a map; started empty");
        return nlohmann::ordered_json::object();
    }
    return j;
}

// An entry that is no integer counts as absent, so a caller gets its default instead of a
// conversion error.
int32_t MapValue(const nlohmann::ordered_json& map, int32_t id, int32_t absent) {
    auto found = map.find(std::to_string(id));
    return found != map.end() && found->is_number_integer() ? found->get<int32_t>() : absent;
}

}  // namespace

CollectionEventActivity::CollectionEventActivity(const CollectionEventOpenConfig& row) : _config(row) {
    // Splits Reward at "&" into stages, then each stage at ";" into items and at "," into id and
    // count: "1,2;3,4&5,6" gives stage 0 from "1,2;3,4" and stage 1 from "5,6". An empty piece
    // still takes a place, so a stage's index is its position in the text. For a text ending in
    // "&", start equals the length, which substr accepts as an empty piece.
    size_t start = 0;
    const std::string& text = _config.Reward;
    while (!text.empty() && start <= text.size()) {
        const size_t amp = text.find('&', start);
        CollectionRewards.push_back(
            CommonMethod::ParsePropListString(text.substr(start, amp == std::string::npos ? std::string::npos : amp - start), ',', ';'));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
}

// --- Start-up ---------------------------------------------------------------------------------------

void CollectionEventManager::Init() {
    // A data set without any instance of the event does not configure it: nothing of it is required and
    // it stays closed (the atlas, constant 39 and the pack sizes are required once it is configured).
    if (Archive().SelectConfigArrayT<CollectionEventOpenConfig>({"Id"}, {">"}, {Value(0)}, {}).empty()) {
        engine::Debug::Log("CollectionEventManager: the configuration holds no CollectionEventOpenConfig row; the card event stays closed");
        return;
    }
    m_CardPatterns = ResourcesManager::Instance()->Load<engine::SpriteAtlas>(kAtlasPath);
    if (!m_CardPatterns) throw std::runtime_error(std::string("Load CollectionEventCardPatterns atlas failed from : ") + kAtlasPath);
    LoadExchangeConfig();
    Cards().Init();
    // A repeated Init loads the configuration again but subscribes only once; a second
    // subscription would run the handlers twice for one event.
    if (listening_) return;
    ActivityManager* scheduler = ActivityManager::Instance();
    // The callback captures nothing and fetches the manager when it runs, so the scheduler holds
    // no pointer to this object.
    scheduler->AddOpenActivityEvents(ActivityName::CollectionEvent, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
        CollectionEventManager::Instance()->onOpenActivity(a);
    }));
    scheduler->AddCloseActivityEvents(ActivityName::CollectionEvent, ActivityManager::CloseListener::Make([](int32_t id) {
        CollectionEventManager::Instance()->onCloseActivity(id);
    }));
    // Unlike the scheduler's callbacks, this listener is bound to this object, so Dispose has to
    // remove it. It reloads the exchange levels when the online configuration arrives.
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &CollectionEventManager::LoadExchangeConfig);
    listening_ = true;
}

void CollectionEventManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &CollectionEventManager::LoadExchangeConfig);
        listening_ = false;
    }
    m_Activity.reset();
    m_CardPatterns.reset();
    // Comes last, after the listener is gone and the members are released, because nothing here
    // may touch the object once the singleton has been disposed.
    Singleton<CollectionEventManager>::Dispose();
}

void CollectionEventManager::LoadExchangeConfig() {
    // Cleared first because this also runs on a reload: the new rows replace the old ones instead
    // of joining them.
    m_ExchangeConfig.clear();
    for (const auto& row : Archive().SelectConfigArrayT<CollectionEventExchangeConfig>({"Id"}, {">"}, {Value(0)}, {})) {
        m_ExchangeConfig.push_back(*row);
    }
}

void CollectionEventManager::onOpenActivity(const std::shared_ptr<IActivity>& activity) {
    // The instance is set before the cards refresh and the event goes out, so whoever asks this
    // manager in response sees the new activity. An activity of another type casts to null, and
    // the manager then acts as if none were open.
    m_Activity = std::dynamic_pointer_cast<CollectionEventActivity>(activity);
    Cards().RefreshData();
    EventDispatcher::TriggerEvent<EventKey::E_CollectionEventOpen>();
}

// The instance is kept after closing, so its id and stars can still be read; IsOpening goes by the
// activity's own state and end time.
void CollectionEventManager::onCloseActivity(int32_t) { EventDispatcher::TriggerEvent<EventKey::E_CollectionEventClose>(); }

// --- State ------------------------------------------------------------------------------------------

bool CollectionEventManager::IsOpening() {
    // The null test comes first because the last line reads the activity again. With an unlock
    // level of 20, a player on level 20 still finds the event closed and one on 21 finds it open.
    // Losing the network closes it as well, so the answer can change between two calls.
    if (!m_Activity || m_Activity->ActiveType != ActiveType::Opening) return false;
    ConstantData* constants = ConstantData::Instance();
    if (!constants->IsFunctionOpen(E_FunctionConfig::E_CollectionEvent)) return false;
    // Strictly above the unlock level.
    if (!DataManager::Player || DataManager::Player->CurrentLevel <= constants->GetFunctionUnlockLevel(E_FunctionConfig::E_CollectionEvent)) {
        return false;
    }
    if (platform::Reachability::NotReachable()) return false;
    return !m_Activity->CheckEnd();
}

// -1 is the mark NextIndex stores after the last stage. Before that, collecting is also over once
// the last stage is reached and its cards are all held, even if rewards are still unclaimed. With
// three stages MaxIndex is 2, so a full set at index 1 does not count as finished.
bool CollectionEventManager::IsCollectedFinish() {
    const int32_t index = GetCurRewardIndex();
    if (index == -1) return true;
    return index == MaxIndex() && Cards().GetAllCardHoldCount() == Cards().GetAllCardCount();
}

// IsOpening is asked first: without an activity, the stage lookup behind IsCollectedFinish would
// store an entry for id 0.
bool CollectionEventManager::IsInCollecting() { return IsOpening() && !IsCollectedFinish(); }

int32_t CollectionEventManager::ActivityID() const { return m_Activity ? m_Activity->ActivityID() : 0; }

engine::DateTime CollectionEventManager::EndTime() const { return m_Activity ? m_Activity->Time.endTime : engine::DateTime(); }

// --- Stars ------------------------------------------------------------------------------------------

int32_t CollectionEventManager::StarCount() { return MapValue(ReadMap(kStarCount), ActivityID(), 0); }

// Reads the whole map, changes this activity's entry and writes it all back, so the balances of
// other instances survive. The value is stored without a range check.
void CollectionEventManager::SetStarCount(int32_t value) {
    nlohmann::ordered_json map = ReadMap(kStarCount);
    map[std::to_string(ActivityID())] = value;
    Archive().SetString(kStarCount, map.dump());
}

// Takes the stars only when the balance covers them: 30 stars pay a cost of 30 and leave 0, while
// 29 are refused and nothing is written.
bool CollectionEventManager::ConsumeStar(int32_t count) {
    const int32_t balance = StarCount();
    if (balance < count) return false;
    SetStarCount(balance - count);
    return true;
}

bool CollectionEventManager::HasExchangeLevel(int level) const {
    return std::any_of(m_ExchangeConfig.begin(), m_ExchangeConfig.end(), [level](const auto& row) { return row.Id == level; });
}

// A missing level also answers 0, which looks like a free exchange; HasExchangeLevel tells the two
// apart.
int32_t CollectionEventManager::ExchangeCost(int level) const {
    for (const auto& row : m_ExchangeConfig) {
        if (row.Id == level) return row.startNum;
    }
    return 0;
}

std::string CollectionEventManager::ExchangeReward(int level) const {
    for (const auto& row : m_ExchangeConfig) {
        if (row.Id == level) return row.reward;
    }
    return "";
}

std::vector<int32_t> CollectionEventManager::GetActiveCardCollectionIds() const {
    return m_Activity ? CommonMethod::TryParseListInt(m_Activity->CollectionThemes(), ',') : std::vector<int32_t>{};
}

// The atlas names its sprites by the card id in decimal digits; without a loaded atlas the result
// is null.
std::shared_ptr<engine::Sprite> CollectionEventManager::GetCardPatternSprite(int32_t cardId) const {
    return m_CardPatterns ? m_CardPatterns->GetSprite(std::to_string(cardId)) : nullptr;
}

// --- Stages -----------------------------------------------------------------------------------------

int32_t CollectionEventManager::GetCurRewardIndex() {
    // This read can write: the first question for an instance, or an entry that is no integer,
    // stores stage 0. Once stored, the index runs from 0 to MaxIndex, or is -1 after the last
    // stage.
    nlohmann::ordered_json map = ReadMap(kRewardIndex);
    const std::string id = std::to_string(ActivityID());
    auto found = map.find(id);
    if (found != map.end() && found->is_number_integer()) return found->get<int32_t>();
    map[id] = 0;
    Archive().SetString(kRewardIndex, map.dump());
    return 0;
}

int32_t CollectionEventManager::MaxIndex() const {
    return m_Activity ? static_cast<int32_t>(m_Activity->CollectionRewards.size()) - 1 : 0;
}

// The finished mark -1 is out of range and throws while an activity is set, so callers have to
// rule it out before passing on GetCurRewardIndex. Without an activity the list is empty for
// whatever index is given.
std::vector<PropLocalData> CollectionEventManager::GetCollectionRewardByIndex(int32_t index) const {
    if (!m_Activity) return {};
    if (index < 0 || index >= static_cast<int32_t>(m_Activity->CollectionRewards.size())) {
        throw std::out_of_range("CollectionEventManager: no stage " + std::to_string(index));
    }
    return m_Activity->CollectionRewards[static_cast<size_t>(index)];
}

std::vector<int32_t> CollectionEventManager::CollectedStageRewards() const {
    return CommonMethod::TryParseListInt(Archive().GetString(kCollectedStageRewards, ""), ',');
}

bool CollectionEventManager::CheckStageRewardCollected() {
    // Activity and stage are packed into one number, so a single list serves all instances: stage
    // 2 of activity 7 is 7 * kStageFactor + 2. Codes stay distinct as long as a stage index is
    // below the factor. CollectStageReward builds its code the same way, and the two must agree.
    const int32_t code = ActivityID() * kStageFactor + GetCurRewardIndex();
    const std::vector<int32_t> collected = CollectedStageRewards();
    return std::find(collected.begin(), collected.end(), code) != collected.end();
}

// Records the claim and grants nothing itself. A stage already in the list is logged and left
// alone, so its code is stored once.
void CollectionEventManager::CollectStageReward() {
    const int32_t code = ActivityID() * kStageFactor + GetCurRewardIndex();
    std::vector<int32_t> collected = CollectedStageRewards();
    if (std::find(collected.begin(), collected.end(), code) != collected.end()) {
        engine::Debug::Log("Already collected! Maybe something wrong.");
        return;
    }
    collected.push_back(code);
    std::string text;
    for (size_t i = 0; i < collected.size(); ++i) text += (i ? "," : "") + std::to_string(collected[i]);
    Archive().SetString(kCollectedStageRewards, text);
}

void CollectionEventManager::NextIndex() {
    // Both claims are needed: the themes' rewards and the stage's own. The second test uses the
    // stored index, so it has to run before the index moves on.
    if (!Cards().CheckCollectionIsAllClaimed() || !CheckStageRewardCollected()) return;
    nlohmann::ordered_json map = ReadMap(kRewardIndex);
    const std::string id = std::to_string(ActivityID());
    int32_t index = MapValue(map, ActivityID(), 0) + 1;
    bool finished = false;
    // With three stages, leaving index 2 gives 3, which is above MaxIndex (2), so -1 is stored in
    // its place.
    if (index > MaxIndex()) {
        index = -1;
        finished = true;
    }
    map[id] = index;
    Archive().SetString(kRewardIndex, map.dump());
    // Sent after the index is saved, so a listener that asks for the stage already reads -1.
    if (finished) EventDispatcher::TriggerEvent<EventKey::E_CollectionEventFinish>();
    // Cards and claim marks are cleared only when another stage follows, which collects them
    // afresh. After the last stage they stay, so the finished collection can still be shown. The
    // new-card marks go in both cases.
    if (index != -1) {
        Cards().ClearCardCollectionProgerss();
        Cards().ClearAllClaimed();
    }
    Cards().ClearAllNewCard();
}

// Removes card packs in place when the event is not collecting, so a reward list does not offer
// packs the player cannot use; the other rewards keep their order.
void CollectionEventManager::FilterRewardData(std::vector<PropLocalData>& rewards) {
    if (IsInCollecting()) return;
    std::erase_if(rewards, [](const PropLocalData& p) { return CommonMethod::GetItemType(p.Id) == ItemType::CollectionEvent_CardPack; });
}

}  // namespace lexora
