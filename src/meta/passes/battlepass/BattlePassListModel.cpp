/*
 * Collects from the manager what the pass page shows for the joined season. Build reads both
 * tracks and the level counts and fills one cell per slot, but only when the three lists agree in
 * length; FilledLength then turns total and done into the length of the progress bar.
 */
#include "meta/passes/battlepass/BattlePassListModel.h"

#include "meta/passes/battlepass/BattlePassManager.h"

namespace lexora {

namespace {

void Split(const std::string& slot, std::vector<std::string>& ids, std::vector<int>& counts) {
    for (const PropLocalData& item : BattlePassManager::SlotItems(slot)) {
        ids.push_back(std::to_string(item.Id));
        counts.push_back(item.Count);
    }
}

// The stored flags may be fewer than the season's slots; a slot past their end reads as false.
bool At(const std::vector<bool>& flags, size_t i) { return i < flags.size() && flags[i]; }

}  // namespace

BattlePassListModel BattlePassListModel::Build(const BattlePassManager& manager) {
    BattlePassListModel model;
    model.done = manager.GetCompleteLevelTotalCount();
    const std::optional<std::vector<std::string>> free = manager.FreeItemsList();
    const std::optional<std::vector<std::string>> paid = manager.PayItemsList();
    const std::optional<std::vector<int>> counts = manager.LevelCountToRewardList();
    // Summed before the length check, so total and done are set even when the cells stay empty.
    if (counts) {
        for (int c : *counts) model.total += c;
    }
    if (!free || !paid || !counts || free->empty() || paid->empty() || counts->empty() || free->size() != paid->size() ||
        free->size() != counts->size()) {
        return model;
    }
    model.consistent = true;
    const bool hasPay = manager.BuyState() == BattlePassBuyState::E_Buyed;
    int running = 0;
    for (size_t i = 0; i < counts->size(); ++i) {
        BattlePassCellModel cell;
        cell.Index = static_cast<int>(i);
        // Counts of 5, 5 and 10 show 5, 10 and 20 on the cells.
        running += (*counts)[i];
        cell.ShowLvNum = running;
        cell.IsUnlock = At(manager.FreeItemIsUnlockStateList(), i);
        cell.FreeHasClaim = At(manager.FreeItemHasClaimStateList(), i);
        cell.PayHasClaim = At(manager.PayItemHasClaimStateList(), i);
        cell.HasPay = hasPay;
        Split((*free)[i], cell.FreeItemIdList, cell.FreeItemNumList);
        Split((*paid)[i], cell.PayItemIdList, cell.PayItemNumList);
        model.cells.push_back(std::move(cell));
    }
    return model;
}

float BattlePassListModel::FilledLength(float barLength) const {
    // With a total of 20 and a bar of 400, 5 levels fill 100 and 25 levels fill all 400.
    if (total <= 0 || done <= 0) return 0;
    if (done > total) return barLength;
    return barLength / static_cast<float>(total) * static_cast<float>(done);
}

}  // namespace lexora
