/*
 * Applies the collection's rules to one scene, whose saved record and butterfly list must stay in
 * step. A hatch, merge or rename edits copies of both, writes the list into the record as text and
 * hands the pair to Commit, which replaces the members once the manager has written the row.
 * Reports, events and the cloud mirror follow a successful commit, so a failed write announces
 * nothing. The manager also supplies hatch costs, order rows and unlock points; the scene keeps a
 * plain pointer to it, so the manager must outlive the scene.
 */
#include "events/butterfly/ButterflyScene.h"

#include <algorithm>

#include <stdexcept>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/ButterflyText.h"
#include "framework/activities/ActivityManager.h"

namespace lexora {

namespace {

// Levels 1, 2 and 3 are worth 1, 2 and 4. Two butterflies of one level equal one of the next, so a
// merge leaves the sum unchanged. Levels below 1 give 0, because a shift by a negative count is
// undefined.
int Worth(int level) { return level >= 1 ? 1 << (level - 1) : 0; }

// The butterfly report rows are written only while a season runs and a scene is active.
bool ReportsOpen() {
    // The scheduler may not exist yet, so it is tested before it is asked.
    ActivityManager* scheduler = ActivityManager::CurrentInstance();
    return scheduler && scheduler->IsButterflyActivityActive() && ButterflySceneManager::Instance()->GetActiveScene();
}

}  // namespace

// --- Configuration ---------------------------------------------------------------------------------------

ButterflySceneData::ButterflySceneData(const ButterflySceneConfig& config) : Config(config) { ParseUpgradeData(); }

// The table is rebuilt from Config; clearing it first means a second call does not double the
// levels.
void ButterflySceneData::ParseUpgradeData() {
    SceneUpgradeDatas.clear();
    for (int k = 1; k <= 10; ++k) {
        SceneUpgradeData entry;
        entry.Level = k;
        entry.NeedCount = Config.UnlockNeed(k);
        entry.UnlockPoint = butterflytext::IntList(Config.UnlockPoint(k));
        entry.UnlockRes = butterflytext::TextList(Config.UnlockRes(k));
        SceneUpgradeDatas.push_back(std::move(entry));
    }
    // Walking from the back keeps the indexes still to be visited valid after an erase. The
    // remaining size matters: IsCompleteCurrentScene compares the scene's level with it. If rows 4
    // to 10 are blank, three entries stay and level 3 completes the scene.
    for (size_t i = SceneUpgradeDatas.size(); i-- > 0;) {
        const SceneUpgradeData& e = SceneUpgradeDatas[i];
        if (e.NeedCount < 1 && e.UnlockPoint.empty() && e.UnlockRes.empty()) SceneUpgradeDatas.erase(SceneUpgradeDatas.begin() + static_cast<long>(i));
    }
}

// --- The scene -------------------------------------------------------------------------------------------

ButterflyScene::ButterflyScene(ButterflySceneManager& owner, ButterflySceneData data, ButterflySceneLocalData record)
    : Id(data.Config.id), SceneCfgData(std::move(data)), LocalData(std::move(record)), EndTime(engine::DateTime()), owner_(&owner) {
    // The text is read from LocalData because the record parameter has already been moved from. Id
    // could still use data.Config.id, since it is declared, and so initialised, before
    // SceneCfgData takes the data.
    std::optional<std::vector<ButterflyData>> list = ButterfliesFromJson(LocalData.Butterflies);
    if (!list) throw std::runtime_error("the saved butterflies do not read: " + LocalData.Butterflies.substr(0, 80));
    ButterflyList = std::move(*list);
}

// The result holds pointers into ButterflyList, so it must not be kept across a Commit, which
// replaces that list. For kind/level entries 2/1, 5/1, 2/2, 2/1 it gives kind 2 with two of level
// 1 and one of level 2, then kind 5 with one.
ButterflyKinds ButterflyScene::ButterflyDatas() const {
    ButterflyKinds kinds;
    for (const ButterflyData& b : ButterflyList) {
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == b.Type; });
        // Using insert at the end returns an iterator to the new entry; the old iterator would be
        // invalid once the vector grows.
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {b.Type, {}});
        auto level = std::find_if(kind->second.begin(), kind->second.end(), [&](const auto& l) { return l.first == b.Level; });
        if (level == kind->second.end()) level = kind->second.insert(kind->second.end(), {b.Level, {}});
        level->second.push_back(&b);
    }
    return kinds;
}

bool ButterflyScene::CanHatch() const {
    if (!IsActive) return false;
    if (!owner_->IsAlreadyHatched()) {
        // The first hatch has no fixed price: one egg is enough, and HatchOne then takes whatever
        // is there.
        if (LocalData.Egg < 1) return false;
    } else {
        const int next = LocalData.HatchCount + 1;
        // Costs belong to the number of the coming hatch, hence HatchCount + 1. An unusable cost
        // row blocks the hatch before its price is compared.
        if (!owner_->CostUsable(next) || LocalData.Egg < owner_->GetHatchConsumeEgg(next)) return false;
    }
    return GetHatchableType() > 0;
}

// Picks the kind by quota. Counts are summed per kind up to the row whose section holds hatch n,
// and the first kind of that row still below its sum wins. Take a first row for hatches 1 to 3
// with kinds 1,2 and counts 2,1, followed by other rows: with one kind-1 butterfly hatched, 1 is
// below 2, so kind 1 comes again; after two, kind 2 follows. Butterflies are counted by level-one
// worth, so merging does not reopen a quota.
int ButterflyScene::GetHatchableType() const {
    const int n = LocalData.HatchCount + 1;
    const std::vector<const ButterflyHatchOrderConfig*> rows = owner_->GetButterflyHatchOrderConfigs(Id);
    if (rows.empty()) {
        Log::Error("ButterflyScene GetHatchableType: no hatch order rows for scene " + std::to_string(Id));
        return 0;
    }
    std::vector<std::pair<int, int>> quota;  // kind -> count, in order of first appearance
    auto add = [&](int kind, int count) {
        auto it = std::find_if(quota.begin(), quota.end(), [&](const auto& q) { return q.first == kind; });
        if (it == quota.end()) quota.emplace_back(kind, count);
        else it->second += count;
    };
    auto quotaOf = [&](int kind) {
        auto it = std::find_if(quota.begin(), quota.end(), [&](const auto& q) { return q.first == kind; });
        return it == quota.end() ? 0 : it->second;
    };
    int total = 0;
    std::vector<int> candidates;
    bool stopped = false;
    // The last row is left out here. It serves hatches past the sections walked, and a scene with
    // a single row goes straight to it.
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const std::vector<int> kinds = butterflytext::IntList(rows[r]->butterflyType);
        const std::vector<int> counts = butterflytext::IntList(rows[r]->butterflyNum);
        int sum = 0;
        for (int c : counts) sum += c;
        // A row's counts must fill its section exactly: hatches 4 to 8 need a sum of 5. A broken
        // row yields 0, which makes CanHatch refuse instead of spending eggs.
        if (kinds.empty() || counts.empty() || kinds.size() != counts.size() ||
            sum != rows[r]->sectionEnd - rows[r]->sectionBegin + 1) {
            Log::Exception(std::runtime_error("ButterflyScene GetHatchableType excpetion: HatchOrderConfigs error lineNo = " +
                                              std::to_string(r + 1)));
            return 0;
        }
        for (size_t j = 0; j < kinds.size(); ++j) add(kinds[j], counts[j]);
        total += sum;
        candidates = kinds;
        if (rows[r]->sectionBegin <= n && n <= rows[r]->sectionEnd) {
            stopped = true;
            break;
        }
    }
    if (!stopped && total < n) {
        const std::vector<int> kinds = butterflytext::IntList(rows.back()->butterflyType);
        const std::vector<int> counts = butterflytext::IntList(rows.back()->butterflyNum);
        for (size_t j = 0; j < kinds.size() && j < counts.size(); ++j) add(kinds[j], counts[j]);
        candidates = kinds;
    }
    // The order of kinds within the row is the order in which they hatch, since the first one
    // below its quota is returned.
    for (int kind : candidates) {
        if (LevelOneButterflyTotalCount(kind) < quotaOf(kind)) return kind;
    }
    // With no candidate there is nothing to draw from; with candidates whose quotas are full, a
    // random one still lets the hatch go on.
    if (candidates.empty()) return 0;
    Log::Error("[ButterflyScene] GetHatchableType error, nextHatch = " + std::to_string(n) + ", totalhatch = " + std::to_string(total));
    return candidates[static_cast<size_t>(ButterflySceneManager::Random(0, static_cast<int>(candidates.size())))];
}

// Writing comes before assigning, so a failure leaves both members untouched. The text in
// record.Butterflies must already match list, because nothing is serialised here.
bool ButterflyScene::Commit(ButterflySceneLocalData record, std::vector<ButterflyData> list) {
    if (!owner_->WriteRecord(record)) {
        Log::Error("ButterflyScene: the record of scene " + std::to_string(Id) + " could not be written; nothing changed");
        return false;
    }
    LocalData = std::move(record);
    ButterflyList = std::move(list);
    return true;
}

std::optional<std::string> ButterflyScene::Rename(const std::string& guid, const std::string& name, const std::string& defaultName) {
    std::vector<ButterflyData> list = ButterflyList;
    auto it = std::find_if(list.begin(), list.end(), [&guid](const ButterflyData& b) { return b.Guid == guid; });
    if (it == list.end()) return std::nullopt;
    it->SetName(name);
    if (name.empty()) it->SetName(defaultName);
    // Taken from the butterfly, not from the argument, since SetName may cut it. It is read now
    // because list is moved away below.
    const std::string stored = it->Name;
    ButterflySceneLocalData record = LocalData;
    record.Butterflies = ButterfliesToJson(list);
    if (!Commit(std::move(record), std::move(list))) return std::nullopt;
    ButterflySceneManager::UpdateButterflyData(LocalData);
    return stored;
}

std::optional<ButterflyData> ButterflyScene::HatchOne() {
    const int type = GetHatchableType();
    if (!CanHatch() || type < 1) return std::nullopt;
    // A first hatch with 7 eggs costs all 7 and leaves 0; later ones pay the configured price and
    // keep the rest.
    const int cost = owner_->IsAlreadyHatched() ? owner_->GetHatchConsumeEgg(LocalData.HatchCount + 1) : LocalData.Egg;
    // Eggs paid, the count, the butterfly and the level reached: one row, one write.
    ButterflySceneLocalData record = LocalData;
    record.Egg -= cost;
    record.HatchCount += 1;
    std::vector<ButterflyData> list = ButterflyList;
    ButterflyData born(Id, 1, type, "");
    list.push_back(born);
    record.Butterflies = ButterfliesToJson(list);
    // Commit replaces LocalData, so the old level has to be kept for the reports and the
    // comparison below.
    const int oldLevel = LocalData.Level;
    const int reached = ReachedLevel(record.HatchCount);
    if (reached > oldLevel) record.Level = reached;
    if (!Commit(std::move(record), std::move(list))) return std::nullopt;

    // The hatch row sees the scene as it was before the level rose.
    if (ReportsOpen()) AnalyticsApi::Current().PutButterflyHatch(ReportValues(oldLevel), type, 1, cost, LocalData.Egg);
    if (LocalData.Level > oldLevel) {
        if (ReportsOpen()) AnalyticsApi::Current().PutButterflySceneUpgrade(ReportValues(), oldLevel, LocalData.Level);
        EventDispatcher::TriggerEvent<EventKey::E_ButterflyUpgradeScene>(static_cast<int32_t>(Id));
    }
    // Listeners run after the commit and find the new record and list in place. A hatch that
    // raises the level announces the upgrade before the butterfly.
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyHatchOne>(born);
    ButterflySceneManager::UpdateButterflyData(LocalData);
    EventDispatcher::TriggerEvent<EventKey::E_UpdateButterfly>(static_cast<int32_t>(1));
    return born;
}

// Both outputs are cleared first, so a false result leaves zeros. The first mergeable group in
// order of appearance wins, not the highest level.
bool ButterflyScene::CanMerge(int& type, int& level) const {
    type = 0;
    level = 0;
    if (!IsActive) return false;
    for (const auto& [kind, levels] : ButterflyDatas()) {
        for (const auto& [lvl, list] : levels) {
            if (lvl > kMaxMergeLevel) continue;
            if (static_cast<int>(list.size()) >= kMergeConsume) {
                type = kind;
                level = lvl;
                return true;
            }
        }
    }
    return false;
}

std::optional<ButterflyData> ButterflyScene::MergeOneTimes() {
    int type = 0, level = 0;
    if (!CanMerge(type, level)) return std::nullopt;
    std::vector<ButterflyData> list;
    list.reserve(ButterflyList.size());
    int taken = 0;
    // The first two matches are left out and the others keep their order. From A1, B1, A1, A1 the
    // list becomes B1, A1, A2 once the merged one is appended.
    for (const ButterflyData& b : ButterflyList) {
        if (taken < kMergeConsume && b.Type == type && b.Level == level) {
            ++taken;
            continue;
        }
        list.push_back(b);
    }
    ButterflyData merged(Id, level + 1, type, "");
    list.push_back(merged);
    ButterflySceneLocalData record = LocalData;
    record.Butterflies = ButterfliesToJson(list);
    if (!Commit(std::move(record), std::move(list))) return std::nullopt;
    if (ReportsOpen()) AnalyticsApi::Current().PutButterflyMerge(ReportValues(), type, level, level + 1);
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyMergeOne>(merged);
    ButterflySceneManager::UpdateButterflyData(LocalData);
    return merged;
}

int ButterflyScene::LevelOneButterflyTotalCount(int type) const {
    int sum = 0;
    for (const ButterflyData& b : ButterflyList) {
        if (b.Type == type) sum += Worth(b.Level);
    }
    return sum;
}

int ButterflyScene::LevelOneButterflyTotalCount() const {
    int sum = 0;
    for (const ButterflyData& b : ButterflyList) sum += Worth(b.Level);
    return sum;
}

// Needs add up: with 3, 5 and 10 the thresholds are 3, 8 and 18, so 9 hatches reach level 2. A
// level without a need is reached together with the one before it.
int ButterflyScene::ReachedLevel(int hatchCount) const {
    int level = 0, need = 0;
    for (const SceneUpgradeData& e : SceneCfgData.SceneUpgradeDatas) {
        need += e.NeedCount;
        if (hatchCount >= need) ++level;
    }
    return level;
}

void ButterflyScene::UpgradeScene() {
    const int reached = ReachedLevel(LocalData.HatchCount);
    const int oldLevel = LocalData.Level;
    if (oldLevel >= reached) return;
    ButterflySceneLocalData record = LocalData;
    record.Level = reached;
    if (!Commit(std::move(record), ButterflyList)) return;
    if (ReportsOpen()) AnalyticsApi::Current().PutButterflySceneUpgrade(ReportValues(), oldLevel, reached);
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyUpgradeScene>(static_cast<int32_t>(Id));
}

// Just the row is saved; no event, report or cloud update follows from here.
bool ButterflyScene::DoRewardEgg(int count) {
    ButterflySceneLocalData record = LocalData;
    record.Egg += count;
    return Commit(std::move(record), ButterflyList);
}

void ButterflyScene::Active(int activityId) {
    IsActive = true;
    ButterflySceneLocalData record = LocalData;
    // Eggs lapse only between two real seasons: going from activity 7 to 8 clears them, while a
    // record with no activity yet keeps them. Butterflies, hatch count and level stay.
    if (activityId > 0 && record.ActivityId > 0 && record.ActivityId != activityId) record.Egg = 0;
    const bool changed = record.ActivityId != activityId || record.Egg != LocalData.Egg;
    record.ActivityId = activityId;
    if (!Commit(std::move(record), ButterflyList)) return;
    // The cloud keeps the season the eggs belong to, so a restore does not drop this season's eggs.
    if (changed) ButterflySceneManager::UpdateButterflyData(LocalData);
}

// Compares the Level numbers, not positions, and includes lvl itself: needs 3, 5 and 10 give 8 for
// level 2.
int ButterflyScene::GetLevelUpgradeNeedHatch(int lvl) const {
    int sum = 0;
    for (const SceneUpgradeData& e : SceneCfgData.SceneUpgradeDatas) {
        if (e.Level <= lvl) sum += e.NeedCount;
    }
    return sum;
}

bool ButterflyScene::IsCompleteCurrentScene() const {
    return LocalData.Level >= static_cast<int>(SceneCfgData.SceneUpgradeDatas.size());
}

// Chooses whom to show when the points do not suffice. With three points, kind A at levels 3 and 1
// and kind B at level 2, the result is A3, B2, A1.
std::vector<ButterflyData> ButterflyScene::GetButterfliesShowInScene() const {
    const size_t points = owner_->GetSceneCurAllUnlockPoints(Id).size();
    if (points >= ButterflyList.size()) return ButterflyList;
    std::vector<ButterflyData> shown;
    if (points == 0) return shown;
    ButterflyKinds kinds = ButterflyDatas();
    // Per kind, its levels from best to worst; every kind shows its best before any shows a second.
    std::vector<std::vector<std::vector<const ButterflyData*>>> byKind;
    for (auto& [kind, levels] : kinds) {
        std::vector<std::vector<const ButterflyData*>> best;
        for (int lvl = 3; lvl >= 1; --lvl) {
            auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.first == lvl; });
            if (it != levels.end()) best.push_back(it->second);
        }
        byKind.push_back(std::move(best));
    }
    while (shown.size() < points) {
        bool any = false;
        for (auto& levels : byKind) {
            while (!levels.empty() && levels.front().empty()) levels.erase(levels.begin());
            if (levels.empty()) continue;
            shown.push_back(*levels.front().front());
            levels.front().erase(levels.front().begin());
            any = true;
            if (shown.size() >= points) break;
        }
        // A round that adds nothing ends the loop; without this it would spin forever once the
        // groups run out before the points do.
        if (!any) break;
    }
    return shown;
}

ButterflyReportValues ButterflyScene::ReportValues(int lvl) const {
    ButterflyReportValues v;
    v.activityId = owner_->ActiveActivityId;
    v.sceneId = Id;
    v.sceneBasicButterflyNum = LevelOneButterflyTotalCount();
    v.sceneButterflyNum = static_cast<int>(ButterflyList.size());
    v.sceneLevel = lvl > 0 ? lvl : LocalData.Level;
    // The points the scene had opened at that level.
    const int level = v.sceneLevel;
    int count = 0, reached = 0;
    for (const SceneUpgradeData& e : SceneCfgData.SceneUpgradeDatas) {
        // Entries are counted by position: at level 2, entries opening 4, 3 and 5 points give 7.
        if (reached++ >= level) break;
        count += static_cast<int>(e.UnlockPoint.size());
    }
    v.readyPointNum = count;
    return v;
}

}  // namespace lexora
