/*
 * Runs the lucky climb event: it reads the config tables into weighted pools, deals climbs from
 * them, stores the climb in progress, and keeps the won rewards and the portrait album. Init()
 * loads the portraits, the album and the tables, then listens for the event opening and closing
 * and for reloaded configs. A climb goes from CreateMtLuckEventGameState() through PayAndStart()
 * to a stored record, and its winnings go through CreateUnclaimedRewards() to the three claim
 * methods. The album ties both ends together, as the chips owned set the weights of the next deal
 * and the split of the next rewards. Climb, rewards and album are kept as JSON text under separate
 * archive keys, where an empty text means no record.
 */
#include "events/luckyclimb/MtLuckEventManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Split.h"
#include "events/luckyclimb/MtLuckGrammar.h"
#include "data/records/PortraitConfigs.h"
#include "framework/activities/ActivityManager.h"
#include "meta/profile/ProfileApi.h"

namespace lexora {

using namespace luckyclimb;

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

// The filter asks for keys above 0, so a row keyed 0 or less stays out of the result. The rows are
// copied, which lets the pools keep them on their own.
template <class T>
std::vector<T> ReadWhole(const char* key) {
    std::vector<T> rows;
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<T>({key}, {">"}, {Value(0)}, {})) rows.push_back(*row);
    return rows;
}

// A missing row throws instead of giving a default, so a price or a capacity is never made up.
// While no tables have been taken in, each lookup ends in that throw.
const std::string& ConstantOf(const MtLuckTables& tables, MtLuckEventConstantDataKey key) {
    for (const MtLuckConstantConfig& row : tables.constants) {
        if (row.ConstantId == static_cast<int>(key)) return row.Constantvalue;
    }
    throw std::runtime_error("Error : incorrected constantDataKey!");
}

// Being noreturn, it lets callers use an iterator straight after the check that calls it.
[[noreturn]] void Missing(const std::string& what) { throw std::out_of_range("MtLuck: " + what); }

}  // namespace

// Takes the three digits above the last two of the id. For 1234567, 1234567 / 100 is 12345 and
// 1234567 / 100000 is 12, so 12345 - 12000 gives case 345.
int luckyclimb::CaseOfPortrait(int portraitId) { return portraitId / 100 - (portraitId / 100000) * 1000; }

// --- Start-up -----------------------------------------------------------------------------------------

void MtLuckEventManager::Init() {
    RefreshHeadIcons();
    InitPortraitData();
    try {
        RefreshDatas();
    } catch (const std::exception& e) {
        Log::Error(std::string("MtLuckEventManager: the lucky climb's tables do not read: ") + e.what());
    }
    maxLevel_ = 25;
    if (listening_) return;
    ActivityManager* scheduler = ActivityManager::Instance();
    // The lambdas look the manager up through Instance() at each call, so they hold no pointer to
    // this object.
    scheduler->AddOpenActivityEvents(ActivityName::MtLuckEvent, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
        MtLuckEventManager::Instance()->OnOpenActivity(a);
    }));
    scheduler->AddCloseActivityEvents(ActivityName::MtLuckEvent, ActivityManager::CloseListener::Make([](int32_t id) {
        MtLuckEventManager::Instance()->OnCloseActivity(id);
    }));
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &MtLuckEventManager::OnConfigReloaded);
    listening_ = true;
}

// On a failed reload the pools of the last good read stay in use, because BuildPools() replaces
// them in its last step.
void MtLuckEventManager::OnConfigReloaded() {
    try {
        RefreshDatas();
    } catch (const std::exception& e) {
        Log::Error(std::string("MtLuckEventManager: the reloaded lucky climb tables do not read: ") + e.what());
    }
}

void MtLuckEventManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &MtLuckEventManager::OnConfigReloaded);
        listening_ = false;
    }
    activity_.reset();
    Singleton<MtLuckEventManager>::Dispose();
}

// Reads the event's own portraits, the source for the album entries, the chip pools and
// IsMtLuckEventHeadIconChip(). The list is emptied first, so calling this again adds no
// duplicates.
void MtLuckEventManager::RefreshHeadIcons() {
    headIcons_.clear();
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<PortraitConfig>({"headIconId"}, {">="}, {Value(0)}, {})) {
        if (row->isPortraitEvent != static_cast<int>(PortraitType::MtLuckEvent)) continue;
        headIcons_.push_back({row->headIconId, row->chipId, row->chipCount, row->portraitRarity});
    }
}

// Gathers all seven tables in a local object before a pool is touched, so a throw half way leaves
// the manager unchanged.
void MtLuckEventManager::RefreshDatas() {
    MtLuckTables t;
    t.constants = ReadWhole<MtLuckConstantConfig>("ConstantId");
    t.failRarity = ReadWhole<MtLuckFailRarityConfig>("Id");
    t.mapRewards = ReadWhole<MtLuckMapRewardConfig>("Id");
    t.portraitPools = ReadWhole<MtLuckPortraitPoolConfig>("ID");
    t.portraitRates = ReadWhole<MtLuckPortraitRateConfig>("ID");
    t.rewardPools = ReadWhole<MtLuckRewardPoolConfig>("ID");
    t.stageFailRarity = ReadWhole<MtLuckStageFailRarityConfig>("ID");
    BuildPools(t);
}

void MtLuckEventManager::BuildPools(const MtLuckTables& tables) {
    // Built aside and taken whole: a table that does not read leaves the pools as they were.
    Pools p;
    p.tables = tables;
    const std::vector<std::vector<int>> groups = ParseWeightGroups(ConstantOf(tables, MtLuckEventConstantDataKey::ExtraChipProbability));
    // Rarities count from 1 while the groups count from 0, so the first group holds the weights of
    // rarity 1.
    for (size_t k = 0; k < groups.size(); ++k) p.notRepeatedRarityToWeight[static_cast<int>(k) + 1] = groups[k];
    for (const MtLuckFailRarityConfig& row : tables.failRarity) p.failRandom.AddValueToPool(row.StageFailTimes, row.Probability);
    // Each row goes into one of three pools that pick a row ID, and its stone positions go into
    // stageFails under that same ID. GetRandomFails() makes the two draws in that order. A row
    // with FailStageId "1" belongs to the first stage whatever its FailNum, yet FailNum still
    // decides whether its positions are read as one stone or two.
    for (const MtLuckStageFailRarityConfig& row : tables.stageFailRarity) {
        if (row.FailStageId == "1") {
            p.failStage1Random.AddValueToPool(row.ID, row.RateNum);
        } else if (row.FailNum == 1) {
            p.fail1StageRandom.AddValueToPool(row.ID, row.RateNum);
        } else {
            p.fail2StageRandom.AddValueToPool(row.ID, row.RateNum);
        }
        // Without this check, a repeated ID would add its positions to the earlier row's pool and
        // shift the odds of both.
        if (p.stageFails.count(row.ID)) throw MtLuckParseError("MtLuck: MtLuckStageFailRarityConfig lists ID " + std::to_string(row.ID) + " twice");
        RandomValues<int>& pool = p.stageFails[row.ID];
        for (const auto& [bits, weight] : row.FailNum == 1 ? ParseOneStone(row.StageFailRarity) : ParseTwoStones(row.StageFailRarity)) {
            pool.AddValueToPool(bits, weight);
        }
    }
    for (const MtLuckMapRewardConfig& row : tables.mapRewards) {
        if (p.mapRewards.count(row.Id)) throw MtLuckParseError("MtLuck: MtLuckMapRewardConfig lists Id " + std::to_string(row.Id) + " twice");
        RandomValues<std::string>& pool = p.mapRewards[row.Id];
        for (const auto& [value, weight] : ParseWeightedEntries(row.RewardIdNum, row.RewardRate)) pool.AddValueToPool(value, weight);
        // Ties the reward table to the levels it serves, counted from 1. GetLotteryRewardData()
        // searches this list for the level it deals.
        p.mapIdToStages.emplace_back(row.Id, ParseIntList(row.StageId, ';'));
    }
    for (const MtLuckRewardPoolConfig& row : tables.rewardPools) {
        // The group id is what a map reward entry may name in place of a reward, so it has to lead
        // to a single pool.
        if (p.rewardsPools.count(row.RewardGroupId)) throw MtLuckParseError("MtLuck: MtLuckRewardPoolConfig lists group " + row.RewardGroupId + " twice");
        RandomValues<std::string>& pool = p.rewardsPools[row.RewardGroupId];
        for (const auto& [value, weight] : ParseWeightedEntries(row.RewardIdNums, row.RewardRality)) pool.AddValueToPool(value, weight);
    }
    pools_ = std::move(p);
    poolsReady_ = true;
}

// The activity is stored before the event goes out, so a listener that asks IsOpening() or
// EndTime() gets the new run. An activity of another type casts to null, and the event then counts
// as closed.
void MtLuckEventManager::OnOpenActivity(const std::shared_ptr<IActivity>& activity) {
    activity_ = std::dynamic_pointer_cast<MtLuckEventActivity>(activity);
    EventDispatcher::TriggerEvent<EventKey::E_MtLuckEventOpen>();
}

// The run is dropped before the event goes out, so listeners already find the climb closed.
void MtLuckEventManager::OnCloseActivity(int) {
    activity_.reset();
    EventDispatcher::TriggerEvent<EventKey::E_MtLuckEventClose>();
}

// --- Queries ------------------------------------------------------------------------------------------

bool MtLuckEventManager::IsOpening() {
    ConstantData* c = ConstantData::Instance();
    if (!c->IsFunctionOpen(E_FunctionConfig::E_MtLuckEvent)) return false;
    if (!DataManager::Player || DataManager::Player->CurrentLevel < c->GetFunctionUnlockLevel(E_FunctionConfig::E_MtLuckEvent)) return false;
    return activity_ && !activity_->CheckEnd();
}

engine::DateTime MtLuckEventManager::EndTime() const { return activity_ ? activity_->Time.endTime : engine::DateTime::MinValue(); }

std::string MtLuckEventManager::ThemeName() const {
    if (activity_ && !activity_->ThemeName().empty()) return activity_->ThemeName();
    return LocalLanguage::Instance()->Item(71001);
}

std::string MtLuckEventManager::getConstantData(MtLuckEventConstantDataKey key) const { return ConstantOf(pools_.tables, key); }

int MtLuckEventManager::GetPlayNeedCoin() const { return ParseInt(getConstantData(MtLuckEventConstantDataKey::CoinCost)); }

// The prices are listed by number of fails, and a count past the end pays the last price. With
// "10;20;30", failTime 0 costs 10, 1 costs 20, and 5 is clamped to index 2 and costs 30.
int MtLuckEventManager::ContinueCostCoin(int failTime) const {
    const std::vector<int> prices = ParseIntList(getConstantData(MtLuckEventConstantDataKey::FailAndContinueCost), ';');
    return prices[static_cast<size_t>(std::clamp(failTime, 0, static_cast<int>(prices.size()) - 1))];
}

int MtLuckEventManager::ExtraChipCapacity() const { return ParseInt(getConstantData(MtLuckEventConstantDataKey::ExtraChipCapacity)); }

// Gives 1 when the last recorded climb fell on another calendar day than the server's today, else
// 0. It compares dates, not 24 hours: a climb at 23:59 frees the next one at 00:00. A missing or
// unreadable time counts as 0 seconds, which is 1 January 1970, so the player gets the free climb.
int MtLuckEventManager::GetFreePlayCount() {
    const std::string text = Archive().GetString(kLastPlayTime, "0");
    long long seconds = 0;
    try {
        seconds = std::stoll(text);
    } catch (const std::exception&) {
        Log::Error("MtLuckEventManager: the last free climb's time does not read: " + text);
    }
    const engine::DateTime last = engine::DateTime::UnixEpoch().AddSeconds(static_cast<double>(seconds));
    const engine::DateTime now = GameManager::ServerTime();
    return now.Year() != last.Year() || now.Month() != last.Month() || now.Day() != last.Day() ? 1 : 0;
}

void MtLuckEventManager::RecordDrawCard() { Archive().SetString(kLastPlayTime, std::to_string(GameManager::ServerSeconds())); }

// --- The deal -----------------------------------------------------------------------------------------

void MtLuckEventManager::InitPortraitRateRandomPool() {
    portraitRarityToChipIdPools_.clear();
    for (const MtLuckPortraitRateConfig& row : pools_.tables.portraitRates) {
        const std::vector<int> rarities = ParseRarityGroup(row.RarityGroup);
        const std::vector<std::vector<int>> groups = ParseWeightGroups(row.PortraitRate);
        // The loop below pairs rarities with groups by position. Three rarities with two groups
        // would read past the end, so the row is refused here.
        if (groups.size() < rarities.size()) {
            throw MtLuckParseError("MtLuck: MtLuckPortraitRateConfig " + std::to_string(row.ID) + " has fewer weight groups than rarities");
        }
        std::map<int, std::vector<int>> weights;
        for (size_t i = 0; i < rarities.size(); ++i) weights.emplace(rarities[i], groups[i]);
        RandomValues<int> pool;
        for (const MtLuckHeadIcon& icon : headIcons_) {
            if (CaseOfPortrait(icon.PortraitID) != CurCaseId()) continue;
            // The portrait's rarity picks the weight group, and the chips already owned pick the
            // entry inside it. A portrait whose rarity the row does not list stays out of this
            // pool.
            auto w = weights.find(icon.ClassRate);
            if (w == weights.end()) continue;
            const PortraitItemData* owned = nullptr;
            for (const PortraitItemData& p : album_.PortraitList) {
                if (p.PortraitID == icon.PortraitID) owned = &p;
            }
            const int chips = owned ? owned->existChip : 0;
            pool.AddValueToPool(icon.ChipID, w->second[static_cast<size_t>(RarityBracket(chips))]);
        }
        portraitRarityToChipIdPools_[row.ID] = std::move(pool);
    }
}

// Draws the stone plan for a whole climb, one flag per level. The plan text lists the stones of
// each stage, and each stage yields five flags: four from the drawn bits, lowest first, and a
// fifth that is always false. A plan "0,1" whose second stage draws bits 4 gives five clear
// levels, then false, false, true, false, false, so the stone lies on level 8. An empty plan gives
// no flags, and the caller then refuses the climb.
std::vector<bool> MtLuckEventManager::GetRandomFails() {
    std::vector<bool> fails;
    const std::string plan = pools_.failRandom.GetRandomValue();
    if (plan.empty()) return fails;
    const std::vector<int> stages = ParseIntList(plan, ',');
    for (size_t i = 0; i < stages.size(); ++i) {
        int bits = 0;
        if (stages[i] >= 1) {
            // The first stage has its own rows; later stages choose by the number of stones, one
            // or more than one.
            const RandomValues<int>& rows = i == 0 ? pools_.failStage1Random : stages[i] == 1 ? pools_.fail1StageRandom : pools_.fail2StageRandom;
            const int id = rows.GetRandomValue();
            auto positions = pools_.stageFails.find(id);
            if (positions == pools_.stageFails.end()) Missing("no stone positions for row " + std::to_string(id));
            bits = positions->second.GetRandomValue();
        }
        for (int b = 0; b < 4; ++b) fails.push_back((bits >> b) & 1);
        fails.push_back(false);
    }
    return fails;
}

const MtLuckPortraitPoolConfig& MtLuckEventManager::PortraitGroup(const std::string& groupId) const {
    for (const MtLuckPortraitPoolConfig& row : pools_.tables.portraitPools) {
        if (row.PortraitGroupId == groupId) return row;
    }
    throw std::runtime_error("PortraitGroupId : " + groupId + " is invaild!");
}

// Deals the four cards of one level. The index counts from 0 and the tables count levels from 1,
// hence the index + 1. If several tables list the level, the last one in mapIdToStages is used.
// The first card becomes the target reward, and levelIdFail only marks the deal as a stone, as the
// cards are drawn the same way.
LotteryRewardData MtLuckEventManager::GetLotteryRewardData(int index, bool levelIdFail) {
    const RandomValues<std::string>* table = nullptr;
    for (const auto& [id, levels] : pools_.mapIdToStages) {
        if (std::find(levels.begin(), levels.end(), index + 1) != levels.end()) table = &pools_.mapRewards.at(id);
    }
    if (!table) Missing("no reward table lists level " + std::to_string(index + 1));
    std::vector<std::string> drawn;
    std::vector<RewardData> rewards;
    while (rewards.size() < 4) {
        std::string v;
        // A drawn value is either the key of a reward pool, which is then drawn from, or a final
        // value. Only "id,count" values out of a reward pool are checked for repeats; portrait
        // groups and values taken straight from the table may come up twice. A repeat starts again
        // at the level's table, so the next try may land in another pool.
        for (int redraws = 0;; ++redraws) {
            v = table->GetRandomValue();
            auto pool = pools_.rewardsPools.find(v);
            if (pool == pools_.rewardsPools.end()) break;
            v = pool->second.GetRandomValue();
            if (v.find(',') == std::string::npos || std::find(drawn.begin(), drawn.end(), v) == drawn.end()) break;
            stats_.maxRedrawsPerCard = std::max(stats_.maxRedrawsPerCard, redraws + 1);
            // Pools that cannot give four different values for one level would redraw for ever.
            if (redraws + 1 >= kMaxRedraws) {
                ++stats_.cappedCards;
                Log::Error("[MtLuckEvent] level " + std::to_string(index + 1) + ": " + std::to_string(kMaxRedraws) +
                           " redraws gave no new value; " + v + " is dealt again");
                break;
            }
        }
        drawn.push_back(v);
        // A comma marks a plain reward: "12,3" is item 12, three pieces. Without one, the text
        // names a portrait group, whose rarity lookup selects the chip pool and whose row gives
        // the number of pieces.
        if (v.find(',') != std::string::npos) {
            const std::vector<std::string> parts = engine::SplitStrings(v, ',');
            rewards.push_back({ParseInt(parts[0]), ParseInt(parts[1])});
        } else {
            const MtLuckPortraitPoolConfig& group = PortraitGroup(v);
            auto chips = portraitRarityToChipIdPools_.find(group.RarityLookup);
            if (chips == portraitRarityToChipIdPools_.end()) Missing("no chip pool " + std::to_string(group.RarityLookup));
            rewards.push_back({chips->second.GetRandomValue(), group.PotraitPiecesNum});
        }
    }
    nlohmann::json shown = nlohmann::json::array();
    for (const RewardData& r : rewards) shown.push_back({{"Id", r.Id}, {"Count", r.Count}});
    engine::Debug::Log("[MtLuckEvent] draw card result : " + shown.dump());
    LotteryRewardData deal;
    deal.IsStone = levelIdFail;
    deal.StoneClear = !levelIdFail;
    deal.IsGolden = (index + 1) % kLevelsPerStage == 0;
    deal.AllRewards = rewards;
    deal.TargetReward = rewards.front();
    return deal;
}

// Deals every level in advance, so the stored climb already holds its outcome and a restart cannot
// change it. The chip pools come first, then the stone flags, whose number sets the number of
// levels. It throws when no tables were taken in or the plan is empty. Nothing is saved or paid
// here; PayAndStart() does both.
MtLuckEventGameState MtLuckEventManager::CreateMtLuckEventGameState() {
    if (!poolsReady_) throw std::runtime_error("MtLuck: the lucky climb's tables did not load; no climb can be dealt");
    InitPortraitRateRandomPool();
    const std::vector<bool> fails = GetRandomFails();
    GameState state;
    for (size_t i = 0; i < fails.size(); ++i) state.lotteryResults.push_back(GetLotteryRewardData(static_cast<int>(i), fails[i]));
    if (state.lotteryResults.empty()) throw std::runtime_error("MtLuck: the stone plan deals no level");
    for (int i = 0; i < 3; ++i) state.rewardIndexToExhibit.push_back(engine::Random::Range(0, 4));
    state.ActivityId = ActivityID();
    state.level = 1;
    state.curLotteryResult = state.lotteryResults.front();
    return state;
}

// --- The climb record ---------------------------------------------------------------------------------

std::string MtLuckEventManager::ReadKept(const char* key) { return Archive().GetString(key, ""); }

void MtLuckEventManager::SaveGameState(const GameState& state) { Archive().SetString(kGameState, state.ToJson()); }

// Throws when the text does not parse, so call CheckHasGameStateCache() first or be ready to
// catch.
MtLuckEventGameState MtLuckEventManager::LoadGameStateCache() {
    std::string problem;
    std::optional<GameState> state = GameState::FromJson(ReadKept(kGameState), &problem);
    if (!state) throw std::runtime_error("MtLuck: the stored climb does not read: " + problem);
    return *state;
}

// More than a query: it also clears the record when the climb is finished or does not parse. A
// true result means that an unfinished climb can be loaded, not that it was started; isStart tells
// that.
bool MtLuckEventManager::CheckHasGameStateCache() {
    const std::string text = ReadKept(kGameState);
    if (text.empty()) return false;
    std::string problem;
    std::optional<GameState> state = GameState::FromJson(text, &problem);
    // A damaged climb is kept aside and dropped: the player starts a new one.
    if (!state) {
        Log::Error("MtLuckEventManager: the stored climb does not read (" + problem + "); it is dropped");
        SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
        Archive().SetString(std::string(kGameState) + kDamagedSuffix, text);
        DeleteGameStateCache();
        return false;
    }
    if (state->isFinished) {
        DeleteGameStateCache();
        return false;
    }
    return true;
}

void MtLuckEventManager::DeleteGameStateCache() { Archive().SetString(kGameState, ""); }

// Takes the payment and stores the climb as started. A climb already started returns true at once,
// so a repeated call does not charge again. When the coins cannot be debited it returns false
// before isStart is set, and the stored climb stays as it was.
bool MtLuckEventManager::PayAndStart(GameState& state, PayType payType) {
    if (state.isStart) return true;
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    switch (payType) {
        case PayType::coin:
            if (!DataManager::Player || !DataManager::Player->DebitBalance(GetPlayNeedCoin())) return false;
            break;
        case PayType::adFreeChance:
            Archive().SetBool(kHasAdFreeChance, false);
            break;
        case PayType::freeChance:
            Archive().SetBool(kHasFreeChance, false);
            Archive().SetString(kCanWatchAd, std::to_string(GameManager::ServerSeconds()));
            break;
        case PayType::None:
            break;
    }
    state.isStart = true;
    SaveGameState(state);
    return true;
}

// --- Rewards to collect -------------------------------------------------------------------------------

MtLuckEventManager::Unclaimed MtLuckEventManager::GetUnclaimedRewards() {
    const std::string text = ReadKept(kUnclaimed);
    if (text.empty()) return {};
    std::string problem;
    std::optional<Unclaimed> record = Unclaimed::FromJson(text, &problem);
    if (!record) {
        Log::Error("MtLuckEventManager: the stored rewards to collect do not read (" + problem + "); kept aside");
        SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
        Archive().SetString(std::string(kUnclaimed) + kDamagedSuffix, text);
        Archive().SetString(kUnclaimed, "");
        return {};
    }
    return *record;
}

void MtLuckEventManager::SaveUnclaimed(const Unclaimed& record) { Archive().SetString(kUnclaimed, record.ToJson()); }

bool MtLuckEventManager::HasUnclaimedChipsRewards() {
    Unclaimed r = GetUnclaimedRewards();
    return !r.PortraitChipsRewards.empty() && !r.ChipRewardHasClaimed;
}

bool MtLuckEventManager::HasUnclaimedPropRewards() {
    Unclaimed r = GetUnclaimedRewards();
    return !r.PropRewards.empty() && !r.PropRewardHasClaimed;
}

bool MtLuckEventManager::IsMtLuckEventHeadIconChip(int id) const {
    for (const MtLuckHeadIcon& icon : headIcons_) {
        if (icon.ChipID == id) return true;
    }
    return false;
}

// Sorts the winnings into props and portrait chips, and splits the chips into those a portrait
// still needs and those beyond it. It only writes the record: the album and the player's items
// change when the claim methods run.
void MtLuckEventManager::CreateUnclaimedRewards(const RewardMap& inDatas) {
    // What an earlier climb left unclaimed joins this climb's rewards: a new climb never replaces it.
    const Unclaimed earlier = GetUnclaimedRewards();
    RewardMap won;
    // Parts already claimed are left out, or they would be paid a second time.
    if (!earlier.PropRewardHasClaimed) {
        for (const auto& [id, count] : earlier.PropRewards) won.Add(id, count);
    }
    if (!earlier.ChipRewardHasClaimed) {
        for (const auto& [id, count] : earlier.PortraitChipsRewards) won.Add(id, count);
    }
    for (const auto& [id, count] : inDatas) won.Add(id, count);

    Unclaimed r;
    int overflow = 0;
    for (const auto& [id, count] : won) {
        r.AllRewards.Set(id, count);
        // A chip that belongs to no album portrait is treated as a prop.
        PortraitItemData* p = album_.FindByChip(id);
        if (!p) {
            r.PropRewards.Set(id, count);
            continue;
        }
        r.PortraitChipsRewards.Set(id, count);
        const int have = p->existChip, need = p->chipSynthetiseNum;
        if (have < need && have + count <= need) {
            r.ClaimableRewards.Set(id, count);
        } else if (have < need) {
            // The stack is split at the portrait's need. With 7 of 10 chips owned and 5 won, 3 are
            // claimable and 2 are converted.
            r.ClaimableRewards.Set(id, need - have);
            r.ConvertibleRewards.Set(id, have + count - need);
            overflow += have + count - need;
        } else {
            r.ConvertibleRewards.Set(id, count);
        }
    }
    if (earlier.HasExtraReward && !earlier.ExtraRewardHasClaimed) {
        // The earlier surplus draw still waits; the meter is checked again after it is claimed.
        r.ExtraRewards = earlier.ExtraRewards;
        r.HasExtraReward = true;
    } else if (ExtraChipCapacity() < overflow + album_.ExcessChip) {
        for (const auto& [chip, n] : DrawSurplusChips(2, r.PortraitChipsRewards)) r.ExtraRewards.Set(chip, n);
        r.HasExtraReward = true;
    }
    r.HasPortraitChip = !r.PortraitChipsRewards.empty();
    r.HasPropReward = r.HasPortraitChip;
    r.ExtraChipsCount = overflow;
    SaveUnclaimed(r);
}

int MtLuckEventManager::RarityOf(const PortraitItemData& p) const { return p.classRate; }

// Fills the pool with the current case's portraits that stay incomplete even after the given
// rewards. With 6 of 10 chips owned and 4 on the way, a portrait is left out. The weight bracket
// goes by the album's count alone, without the rewards.
void MtLuckEventManager::InitNotRepeatedPortraitRandomPool(const RewardMap& rewards) {
    notRepeatedPortraitRandomPool_.Clear();
    for (const PortraitItemData& p : album_.PortraitList) {
        if (p.caseID != CurCaseId()) continue;
        const int have = p.existChip + rewards.Get(p.ChipID);
        if (have >= p.chipSynthetiseNum) continue;
        auto weights = pools_.notRepeatedRarityToWeight.find(RarityOf(p));
        if (weights == pools_.notRepeatedRarityToWeight.end()) Missing("no surplus weights for rarity " + std::to_string(RarityOf(p)));
        notRepeatedPortraitRandomPool_.AddValueToPool(p.ChipID, weights->second[static_cast<size_t>(RarityBracket(p.existChip))]);
    }
}

// Relies on InitNotRepeatedPortraitRandomPool() having just filled the pool for the same rewards,
// which DrawSurplusChips() sees to. The result maps each chip to the pieces drawn and may hold
// fewer than count when the case has little left to fill.
std::map<int, int> MtLuckEventManager::GetNotRepeatedPortrait(int count, const RewardMap& rewards) {
    std::map<int, int> lefts;
    int sum = 0;
    for (const PortraitItemData& p : album_.PortraitList) {
        if (p.caseID != CurCaseId()) continue;
        const int left = p.chipSynthetiseNum - p.existChip - rewards.Get(p.ChipID);
        lefts[p.ChipID] = left;
        sum += left;
    }
    std::map<int, int> taken;
    const int n = std::min(sum, count);
    // Every chip in the pool still needs one or more; the guard only bounds a pool that was changed.
    int draws = 0;
    for (int got = 0; got < n && draws < 10000 && notRepeatedPortraitRandomPool_.totalWeights > 0; ++draws) {
        const int chip = notRepeatedPortraitRandomPool_.GetRandomValue();
        const int left = lefts.count(chip) ? lefts[chip] : 0;
        if (left < 1) continue;
        ++taken[chip];
        ++got;
        // A chip with one piece missing leaves the pool once drawn, so it cannot come up again in
        // this call.
        if (left == 1) notRepeatedPortraitRandomPool_.RemoveValue(chip);
    }
    stats_.maxSurplusDraws = std::max(stats_.maxSurplusDraws, draws);
    return taken;
}

std::map<int, int> MtLuckEventManager::DrawSurplusChips(int count, const RewardMap& rewards) {
    InitNotRepeatedPortraitRandomPool(rewards);
    return GetNotRepeatedPortrait(count, rewards);
}

// The claimed flag is saved before the items are handed out, and a second call stops at that flag.
// The other two claim methods follow the same order.
void MtLuckEventManager::ClaimPropRewards() {
    Unclaimed r = GetUnclaimedRewards();
    if (r.PropRewardHasClaimed) return;
    r.PropRewardHasClaimed = true;
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    SaveUnclaimed(r);
    for (const auto& [id, count] : r.PropRewards) CommonMethod::AddItem({.id = id, .count = count,
                                                                         .from = PropFrom::MtLuckEvent});
}

void MtLuckEventManager::ClaimChipsRewards() {
    Unclaimed r = GetUnclaimedRewards();
    if (r.ChipRewardHasClaimed) return;
    r.ChipRewardHasClaimed = true;
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    SaveUnclaimed(r);
    // Claimable chips go to their own portrait, converted ones to the shared surplus count. The
    // loop visits every portrait, so it relies on Get() giving 0 for chips that are not in the
    // maps.
    for (PortraitItemData& p : album_.PortraitList) {
        p.existChip += r.ClaimableRewards.Get(p.ChipID);
        album_.ExcessChip += r.ConvertibleRewards.Get(p.ChipID);
    }
    CheckCurCaseIsCompleted();
    SaveAlbum();
}

void MtLuckEventManager::ClaimExtraRewards() {
    Unclaimed r = GetUnclaimedRewards();
    if (r.ExtraRewardHasClaimed) return;
    r.ExtraRewardHasClaimed = true;
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    SaveUnclaimed(r);
    for (PortraitItemData& p : album_.PortraitList) p.existChip += r.ExtraRewards.Get(p.ChipID);
    CheckCurCaseIsCompleted();
    // The draw uses up one full capacity and the rest carries over: 23 surplus chips with a
    // capacity of 20 leave 3.
    album_.ExcessChip -= ExtraChipCapacity();
    SaveAlbum();
}

// Does more than check: once every ordinary portrait of the current case is full, the special one
// is filled as a gift. It therefore runs after chips are added and before SaveAlbum(), as it does
// not save by itself.
bool MtLuckEventManager::CheckCurCaseIsCompleted() {
    PortraitItemData* special = nullptr;
    for (PortraitItemData& p : album_.PortraitList) {
        if (p.caseID != CurCaseId()) continue;
        if (p.IsSpecial()) {
            special = &p;
            continue;
        }
        if (p.existChip < p.chipSynthetiseNum) return false;
    }
    if (special) special->existChip = special->chipSynthetiseNum;
    return true;
}

// --- The album ----------------------------------------------------------------------------------------

void MtLuckEventManager::SaveAlbum() { Archive().SetString(kAlbum, album_.ToJson()); }

// Loads the album and adds the event portraits it lacks, so portraits new in the config appear
// without loss of progress. Entries already present keep their stored values, even if the config
// row has changed since. It needs headIcons_ to be filled.
void MtLuckEventManager::InitPortraitData() {
    const std::string text = ReadKept(kAlbum);
    std::optional<MtLuckPortraitArchive> stored;
    if (!text.empty()) {
        std::string problem;
        stored = MtLuckPortraitArchive::FromJson(text, &problem);
        if (!stored) {
            Log::Error("MtLuckEventManager: the climb's album does not read (" + problem + "); kept aside and built anew");
            // The copy has to be made here, since SaveAlbum() below overwrites the damaged text.
            Archive().SetString(std::string(kAlbum) + kDamagedSuffix, text);
        }
    }
    album_ = stored ? *stored : MtLuckPortraitArchive();
    for (const MtLuckHeadIcon& icon : headIcons_) {
        const bool present = std::any_of(album_.PortraitList.begin(), album_.PortraitList.end(),
                                         [&](const PortraitItemData& p) { return p.PortraitID == icon.PortraitID; });
        if (present) continue;
        if (stored) engine::Debug::Log("add new portrait id:" + std::to_string(icon.PortraitID));
        PortraitItemData p;
        p.PortraitID = icon.PortraitID;
        p.ChipID = icon.ChipID;
        p.classRate = icon.ClassRate;
        p.chipSynthetiseNum = icon.needChipCount;
        p.caseID = CaseOfPortrait(icon.PortraitID);
        album_.PortraitList.push_back(p);
    }
    SaveAlbum();
}

// Returns copies, so changes to them do not reach the album.
std::vector<PortraitItemData> MtLuckEventManager::GetItemDatasByCaseID(int pCaseID, bool withoutSP) const {
    std::vector<PortraitItemData> out;
    for (const PortraitItemData& p : album_.PortraitList) {
        if (p.caseID == pCaseID && !(withoutSP && p.IsSpecial())) out.push_back(p);
    }
    return out;
}

void MtLuckEventManager::ApplyPortrait(int pAvatarID, int) {
    // One pass sets the new portrait and clears the others, so at most the matching id is in use.
    // An id that is not in the album clears them all.
    for (PortraitItemData& p : album_.PortraitList) p.inUse = p.PortraitID == pAvatarID;
    // The worn portrait is kept across starts, and the player's head wears it.
    SaveAlbum();
    ProfileApi::Current().WearHeadIcon(pAvatarID);
    EventDispatcher::TriggerEvent<EventKey::E_PortraitItemStateChange>();
}

}  // namespace lexora
