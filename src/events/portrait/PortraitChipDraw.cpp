// The chip draw of a box: which portraits of the current case receive a chip, by rate stage, repeat
// roll, cool-down, pity and rarity weights.
#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "events/portrait/PortraitEventCore.h"

namespace lexora {

// Sums the chips held by the non-special portraits of the configured case and divides by
// kRateDivisor. The case comes from GetCurrentCaseConfig, so the fallback row counts when the
// current stage has no row of its own.
float PortraitEventCore::GetValidChipRate() const {
    auto row = GetCurrentCaseConfig();
    const int c = row ? row->Id : 0;
    int chips = 0;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == c && !e.IsSpecial()) chips += e.existChip;
    }
    return static_cast<float>(chips) / kRateDivisor;
}

// Returns a zero-based index into rateConfigs_, or -1 when that table is empty. The first row
// whose Range2 reaches the rate wins, so the rows must ascend: with limits 20 and 50, a rate of
// 0.35 compares as 35 and gives stage 1. The call also loads the cool-down and pity limits that
// Simulate and Double read, so it has to come before them in each box.
int PortraitEventCore::GetStage(float rate) {
    int stage = -1;
    for (size_t i = 0; i < rateConfigs_.size(); ++i) {
        // rate <= Range2 / 100, compared without rounding: rate * 100 <= Range2.
        if (static_cast<double>(rate) * 100.0 <= static_cast<double>(rateConfigs_[i]->Range2) + 1e-9) {
            stage = static_cast<int>(i);
            break;
        }
    }
    if (stage < 0 && !rateConfigs_.empty()) {
        // A rate above every row has neither a repeat threshold nor weights: the last row serves.
        Log::Error(std::string(LogName()) + ": chip rate " + std::to_string(rate) + " is above every PortraitRateConfig row; the last row is used");
        stage = static_cast<int>(rateConfigs_.size()) - 1;
    }
    const PortraitRateConfig* row = stage >= 0 ? rateConfigs_[static_cast<size_t>(stage)].get() : nullptr;
    maxTimes_ = row ? row->MaxTimes : 0;
    cdTimes_ = row ? row->CDTimes : 0;
    // A limit of zero in the row switches the cool-down off, and the next line does the same for
    // pity.
    cdIsValid_ = cdTimes_ != 0;
    maxIsValid_ = maxTimes_ != 0;
    return stage;
}

// Searches by the Stage column, not by position. Simulate therefore passes its zero-based stage
// plus one.
const PortraitRateConfig* PortraitEventCore::RowOfStage(int stageValue) const {
    for (const auto& row : rateConfigs_) {
        if (row->Stage == stageValue) return row.get();
    }
    return nullptr;
}

int PortraitEventCore::ClassOf(int portraitId) const {
    const PortraitItemData* e = record_.Find(portraitId);
    return e ? e->classRate : 0;
}

// Splits the current case into complete portraits (exist) and incomplete ones (no). The lists are
// snapshots: chips added later in the box do not move an id between them.
void PortraitEventCore::Status(std::vector<int>& exist, std::vector<int>& no) const {
    exist.clear();
    no.clear();
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID != CurStageIndex() || e.IsSpecial()) continue;
        (e.IsComplete() ? exist : no).push_back(e.PortraitID);
    }
}

int PortraitEventCore::GetRandomIDFromList(const std::vector<int>& list) {
    // A uniform index: every item has the chance 1/n, and a non-empty list always gives one.
    if (list.empty()) return 0;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Draws a rarity class, counted from 1, using the weights of the stage. A class drops out as soon
// as one of its portraits in the case is complete, and in a double box the class of the first pick
// drops out too.
int PortraitEventCore::GetRareLevelByStage(int stage) const {
    std::vector<float> weights(PortraitRateConfig::kClasses, 0.0f);
    if (auto it = rareProbDic_.find(stage + 1); it != rareProbDic_.end()) weights = it->second;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID != CurStageIndex() || e.IsSpecial() || e.classRate < 1 || e.classRate > PortraitRateConfig::kClasses) continue;
        if (e.IsComplete() || (firstRare_ != -1 && e.classRate == firstRare_)) weights[static_cast<size_t>(e.classRate - 1)] = 0;
    }
    // Running sums turn the weights into adjoining intervals. Weights 50, 30, 20 become 50, 80,
    // 100, so a draw of 60 lands in class 2; an excluded class adds no width to the sum before it.
    for (size_t i = 1; i < weights.size(); ++i) weights[i] += weights[i - 1];
    if (weights.back() <= 0) {
        // Every class is excluded (each has a complete portrait, or it is the first chip's): class 1
        // would only ever give repeats once its portraits are complete, and the case could never be
        // finished. The lowest class that still has an incomplete portrait is drawn instead, another
        // class than the first chip's where there is one.
        int open = 0, openOther = 0;
        for (const PortraitItemData& e : record_.PortraitList) {
            if (e.caseID != CurStageIndex() || e.IsSpecial() || e.IsComplete() || e.classRate < 1) continue;
            if (open == 0 || e.classRate < open) open = e.classRate;
            if (e.classRate != firstRare_ && (openOther == 0 || e.classRate < openOther)) openOther = e.classRate;
        }
        return openOther ? openOther : open ? open : 1;
    }
    const float x = engine::Random::Range(0.0f, weights.back());
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= x) return static_cast<int>(i) + 1;
    }
    return 1;
}

// Prefers an incomplete portrait of exactly this class, then a complete one of this class or
// lower, then whatever is left. The result is 0 when both lists are empty, which the callers treat
// as no pick.
int PortraitEventCore::GetPortraitIDByRare(int rare, const std::vector<int>& exist, const std::vector<int>& no) const {
    std::vector<int> candidates;
    for (int id : no) {
        if (ClassOf(id) == rare) candidates.push_back(id);
    }
    if (!candidates.empty()) return GetRandomIDFromList(candidates);
    candidates.clear();
    for (int id : exist) {
        if (ClassOf(id) <= rare) candidates.push_back(id);
    }
    if (int id = GetRandomIDFromList(candidates)) return id;
    return GetRandomIDFromList(!no.empty() ? no : exist);
}

// Picks one portrait id without changing the record or the counters. It relies on GetStage having
// set the cool-down fields for the same box.
int PortraitEventCore::Simulate(int stage, std::vector<int>& exist, std::vector<int>& no, bool force) {
    const PortraitRateConfig* row = RowOfStage(stage + 1);
    const int repeatRate = row ? row->RepeatRate : 0;
    // The roll is taken on each call, even where a later branch ignores it. It runs from 1 to 100,
    // so a repeat rate of 30 is met by rolls 1 to 29.
    const int r = engine::Random::Range(1, 101);
    const int complete = GetComplete();
    if (repeatRate == -1) {
        // Every non-special portrait of the case, taken from the lists still open in this box, so that a
        // double box never repeats its first portrait.
        std::vector<int> all = exist;
        all.insert(all.end(), no.begin(), no.end());
        return GetRandomIDFromList(all);
    }
    const bool coolDown = cdIsValid_ && cdCounter < cdTimes_;
    // A repeat needs a complete portrait that is still in the list: Double may have removed the
    // sole one, while GetComplete still counts it in the record. During the cool-down the repeat
    // is certain whatever the roll.
    if (complete >= 1 && !force && !exist.empty() && (r < repeatRate || coolDown)) return GetRandomIDFromList(exist);
    return GetPortraitIDByRare(GetRareLevelByStage(stage), exist, no);
}

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void Remove(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

}  // namespace

// Opens the two-chip box. Both portraits are picked before a chip is added, so completing the
// first cannot alter the class weights used for the second.
void PortraitEventCore::Double() {
    resultChips_.clear();
    const float rate = GetValidChipRate();
    const int stage = GetStage(rate);
    std::vector<int> exist, no;
    Status(exist, no);
    const int cdBefore = cdCounter;
    const bool cdValid = cdIsValid_, maxValid = maxIsValid_;

    const int first = Simulate(stage, exist, no, false);
    const bool firstNew = Contains(no, first);
    // Read by GetRareLevelByStage to steer the second pick, and the pity pick below, away from the
    // first one's class.
    firstRare_ = ClassOf(first);
    Remove(exist, first);
    Remove(no, first);

    int second = Simulate(stage, exist, no, false);
    const bool secondNew = Contains(no, second);
    if (firstNew || secondNew) {
        cdCounter = 0;
        safety = 0;
    } else {
        // Boxes without an incomplete portrait fill the cool-down first and the pity count after
        // it. With CDTimes 2 and MaxTimes 3, starting from zero in one stage, two such boxes raise
        // cdCounter to 2, the next three raise safety to 3, and the sixth makes it 4, which
        // triggers the pity pick.
        if (cdValid && cdBefore < cdTimes_) ++cdCounter;
        if (maxValid && (!cdValid || cdBefore >= cdTimes_)) ++safety;
        if (safety > maxTimes_) {
            // Skips the repeat roll and replaces the second pick, looking for an incomplete
            // portrait first.
            second = GetPortraitIDByRare(GetRareLevelByStage(stage), exist, no);
            cdCounter = 0;
            safety = 0;
        }
    }
    // Must be cleared after the last class draw, or the next box would start with a class
    // excluded.
    firstRare_ = -1;
    if (first) resultChips_.push_back(first);
    if (second) resultChips_.push_back(second);
    for (int id : resultChips_) {
        // A refused chip is not lost: it becomes an excess chip, the currency of the special box.
        if (!AddPortraitChip(id, 1)) {
            ++record_.ExcessChip;
            record_.ShowExcessChip = true;
        }
    }
    record_.Safety = safety;
    record_.CdCounter = cdCounter;
    engine::Debug::Log("[Portrait rate] : validChipRate = " + std::to_string(rate) + ", tStage = " + std::to_string(stage) +
                       ", maxTimes = " + std::to_string(maxTimes_) + ", cdTimes = " + std::to_string(cdTimes_) +
                       ", safety = " + std::to_string(safety) + ", cdCounter = " + std::to_string(cdCounter));
}

// Opens the one-chip box. Simulate honours the cool-down here too, but a repeat does not advance
// cdCounter or safety; an incomplete portrait resets both.
void PortraitEventCore::Once() {
    resultChips_.clear();
    const int stage = GetStage(GetValidChipRate());
    std::vector<int> exist, no;
    Status(exist, no);
    const int chip = Simulate(stage, exist, no, false);
    if (Contains(no, chip)) {
        cdCounter = 0;
        safety = 0;
    }
    if (chip) {
        resultChips_.push_back(chip);
        if (!AddPortraitChip(chip, 2)) {
            ++record_.ExcessChip;
            record_.ShowExcessChip = true;
        }
    }
    record_.Safety = safety;
    record_.CdCounter = cdCounter;
}

// Adds one chip, or returns false when the portrait is unknown or already complete, leaving the
// excess count to the caller.
bool PortraitEventCore::AddPortraitChip(int portraitId, int pickType) {
    PortraitItemData* entry = GetItemDataByAvatarID(portraitId);
    if (!entry) {
        Log::Error(std::string(LogName()) + ": no portrait " + std::to_string(portraitId) + " to add a chip to");
        return false;
    }
    auto caseSums = [this](int& chips, int& complete) {
        chips = 0;
        complete = 0;
        for (const PortraitItemData& e : record_.PortraitList) {
            if (e.caseID != CurStageIndex() || e.IsSpecial()) continue;
            chips += e.existChip;
            complete += e.IsComplete() ? 1 : 0;
        }
    };
    int chips = 0, complete = 0;
    if (entry->IsComplete()) {
        caseSums(chips, complete);
        // The caller raises ExcessChip only after this returns, so the report adds the one to
        // come.
        AnalyticsApi::Current().PutPortraitPieceOutput(pickType, portraitId, 0, 0, record_.ExcessChip + 1, chips, complete, EnterType());
        return false;
    }
    ++entry->existChip;
    const bool completed = entry->IsComplete();
    if (completed) {
        newlyPortraits_.push_back(portraitId);
        // The head-icon service is not part of the game yet: the record is the avatar's state.
        SavePortraitArchiveCache();
    }
    // Summed again after the increment, so the report includes the new chip.
    caseSums(chips, complete);
    AnalyticsApi::Current().PutPortraitPieceOutput(pickType, portraitId, 1, completed ? 1 : 0, record_.ExcessChip, chips, complete, EnterType());
    CheckSpecialPortraitUnlock();
    return true;
}

// Gives the case's special portrait once the others are complete. Later draws in that case hit the
// early return of AddPortraitChip and do not come here again.
void PortraitEventCore::CheckSpecialPortraitUnlock() {
    if (!CheckCurCaseAllComplete()) return;
    IsCurCaseComplete = true;
    OnCaseComplete();
    for (PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == CurStageIndex() && e.IsSpecial()) {
            // The special portrait is never drawn; filling its chips to the required number is
            // what completes it.
            e.existChip = e.chipSynthetiseNum;
            SavePortraitArchiveCache();
            break;
        }
    }
}

}  // namespace lexora
