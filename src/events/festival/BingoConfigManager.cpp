/*
 * Keeps the bingo tables in memory and answers lookups from them. RefreshConfigData refills every
 * table through Select, then Check flattens the rows into plain structures, hands them to the rule
 * checker and stores the resulting lines in errors_. Init runs this once and subscribes it to the
 * database-loaded event, so later loads follow the same path. Lookups read the vectors directly
 * and answer with a default such as 0, an empty string or nullptr when nothing matches. Rows are
 * shared pointers, so one handed out earlier stays alive after a refresh replaces the tables.
 */
#include "events/festival/BingoConfigManager.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Random.h"
#include "events/festival/BingoTableCheck.h"
#include "events/festival/FestivalOpenConfig.h"

namespace lexora {

namespace {

// Reads the rows whose key column is greater than 0, plus one equality condition for each entry of
// more. values must hold at least as many entries as more, because they are read by the same
// index.
template <class T>
std::vector<std::shared_ptr<T>> Select(const char* key, std::vector<std::string> more = {}, std::vector<Value> values = {}) {
    std::vector<std::string> names = {key};
    std::vector<std::string> ops = {">"};
    std::vector<Value> expected = {Value(0)};
    std::vector<std::string> connectors;
    for (size_t i = 0; i < more.size(); ++i) {
        names.push_back(more[i]);
        ops.push_back("=");
        expected.push_back(values[i]);
        // One connector is added per extra condition, so there is always one fewer than there are
        // conditions: Id > 0 AND boardSize = 5 has two conditions and one connector.
        connectors.push_back("AND");
    }
    std::vector<std::shared_ptr<T>> rows;
    for (auto& row : DataManager::Instance()->SelectConfigArrayT<T>(names, ops, expected, connectors)) {
        // Dropping null rows here is what lets the lookups and Check dereference rows without
        // testing them.
        if (row) rows.push_back(std::move(row));
    }
    return rows;
}

// Maps board sizes 3, 4 and 5 to array slots 0, 1 and 2; -1 marks any other size, and callers must
// test for it before indexing.
int SizeSlot(int size) { return size >= 3 && size <= 5 ? size - 3 : -1; }

}  // namespace

// --- Rows ------------------------------------------------------------------------------------------

int32_t BingoRewardConfig::Weight(int size) const {
    return size == 3 ? weight_s3 : size == 4 ? weight_s4 : size == 5 ? weight_s5 : 0;
}

// Returns a reference into this row, valid only as long as the row lives. The fallback is a static
// string so that the reference stays valid after the call.
const std::string& BingoRewardConfig::Reward(int size, int index) const {
    static const std::string none;
    // The first index is the size slot and the second the alternative, so size 4 with index 2
    // reads texts[1][2], which is reward3_s4.
    const std::string* texts[3][3] = {{&reward1_s3, &reward2_s3, &reward3_s3},
                                      {&reward1_s4, &reward2_s4, &reward3_s4},
                                      {&reward1_s5, &reward2_s5, &reward3_s5}};
    const int slot = SizeSlot(size);
    if (slot < 0 || index < 0 || index > 2) return none;
    return *texts[slot][index];
}

// The count serves as the exclusive upper bound when the board generator draws an alternative:
// with the first two texts filled it is 2, and the draw gives index 0 or 1.
int BingoRewardConfig::AlternativeCount(int size) const {
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        if (!Reward(size, i).empty()) ++k;
    }
    return k;
}

std::string FestivalTaskPlacementConfig::ToString() const {
    return "FestivalTaskPlacementConfig : placementId = " + std::to_string(placementId) + ", stageCount = " +
           std::to_string(stageCount) + ", maxTimes = " + std::to_string(maxTimes) + ", dailyMax = " +
           std::to_string(dailyMax) + ", cd = " + std::to_string(cd);
}

std::string FestivalTaskConfig::ToString() const {
    return "FestivalTaskConfig : taskId = " + std::to_string(taskId) + ", placeId = " + std::to_string(placeId) +
           ", taskName = " + std::to_string(taskName) + ", missionType = " + std::to_string(missionType) +
           ", missionPara = " + missionPara + ", actCount = " + std::to_string(actCount) +
           ", assignStopHour = " + std::to_string(assignStopHour) + ", rewardCount = " + std::to_string(rewardCount);
}

std::string Festival7DayLoginRewardConfig::ToString() const {
    return "Festival7DayLoginRewardConfig : id = " + std::to_string(id) + ", dayCount = " + std::to_string(dayCount) +
           ", reward = " + reward;
}

// --- Loading ---------------------------------------------------------------------------------------

void BingoConfigManager::Init() {
    RefreshConfigData();
    // The flag keeps a repeated Init from registering the handler twice; the tables are still
    // reloaded each time.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &BingoConfigManager::RefreshConfigData);
        listening_ = true;
    }
}

void BingoConfigManager::Dispose() {
    // The handler is removed before the base class disposes the singleton, so a later database
    // load does not call into it. Clearing the flag lets a following Init subscribe again.
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &BingoConfigManager::RefreshConfigData);
    listening_ = false;
    Singleton<BingoConfigManager>::Dispose();
}

// Replaces every table and then checks the new set as a whole. References obtained earlier from
// Layouts or the table accessors see the new contents, while copied row pointers keep the old
// rows.
void BingoConfigManager::RefreshConfigData() {
    boardOrders_ = Select<BingoBoardOrderConfig>("Id");
    constants_ = Select<BingoConstantConfig>("id");
    rewards_ = Select<BingoRewardConfig>("Id");
    stages_ = Select<FestivalEventProgressConfig>("rewardId");
    // Each size has its own query and its own slot, so the order of the sizes does not affect the
    // result.
    for (int size : {5, 4, 3}) layouts_[size - 3] = Select<BingoStepLayoutConfig>("Id", {"boardSize"}, {Value(size)});
    placements_ = Select<FestivalTaskPlacementConfig>("placementId");
    tasks_ = Select<FestivalTaskConfig>("taskId");
    checkIn_ = Select<Festival7DayLoginRewardConfig>("id");
    loaded_ = true;
    Check();
}

// Copies the fields the checker needs into CheckTables, so the rules work on plain values and not
// on database records. errors_ is overwritten on each run, so a corrected database clears earlier
// errors and IsValid can become true again.
void BingoConfigManager::Check() {
    bingo::CheckTables t;
    for (const auto& c : constants_) t.constants.emplace_back(c->id, c->constant);
    for (const auto& o : boardOrders_) t.orders.push_back({o->Id, o->boardOrderGroupId, o->size});
    for (const auto& r : rewards_) {
        bingo::CheckTables::Reward row;
        row.group = r->bingoRewardGroupId;
        row.id = r->Id;
        // The per-size arrays use size - 3 as their index, the same mapping as SizeSlot.
        for (int size = 3; size <= 5; ++size) {
            row.weight[size - 3] = r->Weight(size);
            row.alternatives[size - 3] = r->AlternativeCount(size);
        }
        t.rewards.push_back(row);
    }
    for (const auto& rows : layouts_) {
        for (const auto& l : rows) t.layouts.push_back({l->Id, l->stepLayout, l->goalLine, l->boardSize});
    }
    for (const auto& s : stages_) t.stages.push_back({s->rewardId, s->progressGroupId, s->sumValue});
    // Festival rows are read just for this check and not kept.
    for (const auto& f : Select<FestivalOpenConfig>("Id")) {
        t.festivals.push_back({f->Id, CommonMethod::TryParseInt(f->param1), CommonMethod::TryParseInt(f->param2), f->progressGroupId});
    }
    errors_ = bingo::CheckBingoTables(t);
    for (const std::string& line : errors_) Log::Error("Bingo configuration: " + line);
}

// --- Lookups ---------------------------------------------------------------------------------------

const BingoConfigManager::Rows<BingoStepLayoutConfig>& BingoConfigManager::Layouts(int size) const {
    static const Rows<BingoStepLayoutConfig> none;
    const int slot = SizeSlot(size);
    return slot < 0 ? none : layouts_[slot];
}

// Collects the group's sizes in table order, so the order of the rows decides the order of the
// boards.
int BingoConfigManager::GetBingoBoardSize(int boardId, int boardOrderGroupId) const {
    std::vector<int> sizes;
    for (const auto& row : boardOrders_) {
        if (row->boardOrderGroupId == boardOrderGroupId) sizes.push_back(row->size);
    }
    if (sizes.empty()) return 0;
    const int count = static_cast<int>(sizes.size());
    // Adding count before the second remainder keeps the index non-negative, since C++ remainders
    // take the sign of the dividend. With sizes {3, 4, 5}, board 4 gives index 0 and size 3, while
    // board 0 gives (-1 + 3) % 3 = 2 and size 5.
    const int index = ((boardId - 1) % count + count) % count;
    return sizes[static_cast<size_t>(index)];
}

// A missing id does not yield 0 but borrows the first row's constant, so a caller cannot tell from
// the result that the row was absent.
float BingoConfigManager::GetBingoConstantValue(BingoConstantId id) const {
    if (constants_.empty()) return 0;
    for (const auto& row : constants_) {
        if (row->id == static_cast<int32_t>(id)) return row->constant;
    }
    return constants_.front()->constant;
}

// The constant is truncated before the lower bound applies: 2.9 becomes 2, while 0.5 becomes 0 and
// is raised to 1.
int BingoConfigManager::TokenConsume() const { return std::max(1, GetBingoConstantInt(BingoConstantId::tokenConsume)); }

float BingoConfigManager::ProbabilityOfSize(int size) const {
    switch (size) {
        case 3: return GetBingoConstantValue(BingoConstantId::probability_size3);
        case 4: return GetBingoConstantValue(BingoConstantId::probability_size4);
        case 5: return GetBingoConstantValue(BingoConstantId::probability_size5);
        default: return 0;
    }
}

int BingoConfigManager::TokenRewardOfSize(int size) const {
    switch (size) {
        case 3: return GetBingoConstantInt(BingoConstantId::tokenReward_size3);
        case 4: return GetBingoConstantInt(BingoConstantId::tokenReward_size4);
        case 5: return GetBingoConstantInt(BingoConstantId::tokenReward_size5);
        default: return 0;
    }
}

// Returns a new vector of shared rows in table order, so the result does not change when the
// tables are refreshed. An unknown group gives an empty vector.
BingoConfigManager::Rows<BingoRewardConfig> BingoConfigManager::GetBingoRewardConfigs(int group) const {
    Rows<BingoRewardConfig> rows;
    for (const auto& row : rewards_) {
        if (row->bingoRewardGroupId == group) rows.push_back(row);
    }
    return rows;
}

// The level is used as a 1-based position in the group, not searched for by Id. The group's rows
// must therefore stand in the order 1, 2, 3 and so on for a pair made by the board generator,
// which stores the row's Id, to find its own reward. The pair [2, 0] reads the second row's first
// alternative.
std::string BingoConfigManager::GetRewardStringByLevelAndIndex(int sizeType, const std::vector<int>& levelAndIndex,
                                                               int group) const {
    if (levelAndIndex.size() != 2) {
        Log::Error("levelAndIndex is invalid.");
        return "";
    }
    const Rows<BingoRewardConfig> rows = GetBingoRewardConfigs(group);
    const int level = levelAndIndex[0], index = levelAndIndex[1];
    if (level < 1 || level > static_cast<int>(rows.size()) || index < 0 || index > 2) {
        Log::Error("levelAndIndex is invalid.");
        return "";
    }
    return rows[static_cast<size_t>(level - 1)]->Reward(sizeType, index);
}

std::vector<PropLocalData> BingoConfigManager::GetRewardByLevelAndIndex(int sizeType, const std::vector<int>& levelAndIndex,
                                                                        int group) const {
    return ParseRewardText(GetRewardStringByLevelAndIndex(sizeType, levelAndIndex, group));
}

std::shared_ptr<BingoStepLayoutConfig> BingoConfigManager::GetRandomLayoutConfig(int sizeType) const {
    // The engine's integer Range leaves out its upper bound, which matches the half-open rng the
    // other overload expects.
    return GetRandomLayoutConfig(sizeType, [](int a, int b) { return engine::Random::Range(a, b); });
}

std::shared_ptr<BingoStepLayoutConfig> BingoConfigManager::GetRandomLayoutConfig(int sizeType,
                                                                                 const std::function<int(int, int)>& rng) const {
    const Rows<BingoStepLayoutConfig>& rows = Layouts(sizeType);
    if (rows.empty()) return nullptr;
    const int at = rng(0, static_cast<int>(rows.size()));
    // A draw outside the list gives nullptr, the same answer as for a size without layouts, so
    // callers have one case to handle.
    return at >= 0 && at < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(at)] : nullptr;
}

std::map<int, std::vector<PropLocalData>> BingoConfigManager::GetStageRewards(int group) const {
    std::map<int, std::vector<PropLocalData>> stages;
    for (const auto& row : stages_) {
        // emplace keeps the first row when two stages of a group share a threshold.
        // GetProgressGiftBoxType also stops at the first match, so gift and box type come from the
        // same row.
        if (row->progressGroupId == group) stages.emplace(row->sumValue, ParseRewardText(row->reward));
    }
    return stages;
}

// The threshold must match exactly: with stages at 10 and 20, a sum of 15 gives 0.
int BingoConfigManager::GetProgressGiftBoxType(int sumValue, int group) const {
    for (const auto& row : stages_) {
        if (row->progressGroupId == group && row->sumValue == sumValue) return row->giftBoxType;
    }
    return 0;
}

// Splits on '&' first and on ',' second: "1,5&2,3" gives two items in text order, parsed from
// "1,5" and "2,3". A piece that does not parse is left out, so the result can be shorter than the
// list in the text.
std::vector<PropLocalData> BingoConfigManager::ParseRewardText(const std::string& text) {
    std::vector<PropLocalData> items;
    for (const std::string& piece : CommonMethod::TryParseListString(text, '&')) {
        if (auto item = CommonMethod::ParsePropString(piece, ',')) items.push_back(*item);
    }
    return items;
}

}  // namespace lexora
