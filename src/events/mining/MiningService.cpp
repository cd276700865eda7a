/*
 * Answers MiningApi by forwarding to the single MiningGameManager, or to the UIMiningEntry found
 * for an entrance node. The service keeps no state of its own, so its answers follow the manager.
 */
#include "events/mining/MiningService.h"

#include "events/mining/MiningGameManager.h"
#include "events/mining/UIMiningEntry.h"

namespace lexora {

namespace {
MiningGameManager& Manager() { return *MiningGameManager::Instance(); }
}  // namespace

bool MiningService::ActivityIsRunning() { return Manager().ActivityIsRunning(); }

bool MiningService::FirstOpenActivity() { return Manager().FirstOpenActivity(); }

void MiningService::SetLollipopCount(int count) { Manager().SetLollipopCount(count); }

void MiningService::RefreshEntryState(engine::GameObject* entrance) {
    // When On gives no entry for the node, the call does nothing; SettleEntry behaves the same
    // way.
    if (UIMiningEntry* entry = UIMiningEntry::On(entrance)) entry->RefreshEntryState();
}

void MiningService::SettleEntry(engine::GameObject* entrance) {
    if (UIMiningEntry* entry = UIMiningEntry::On(entrance)) entry->Settle();
}

int MiningService::ActivityId() { return Manager().Activity_Id(); }

int MiningService::Stage() { return Manager().Stage(); }

std::vector<std::pair<bool, bool>> MiningService::RewardClaims() { return Manager().RewardClaimDetails(); }

// Gathers the stage and lollipop figures from the manager and the candy and cell figures from the
// current layout. Without a layout the latter keep the defaults of MiningReportValues.
MiningReportValues MiningService::ReportValues() {
    MiningGameManager& m = Manager();
    MiningReportValues v;
    v.activityId = m.Activity_Id();
    v.stage = m.Stage();
    v.finishedStageNum = m.FinishedStageNum();
    v.leftLollipop = m.LollipopCount();
    // Holding the shared pointer keeps the layout alive until its figures are all read.
    if (std::shared_ptr<MiningLayout> layout = m.GetCurrentLayout()) {
        v.totalCandyNum = layout->TotalCandysCount();
        v.getCandyNum = static_cast<int>(layout->GetFoundCandys().size());
        v.totalMineNum = layout->TotalCellCount();
        v.totalValidMineNum = layout->AllCandysArea();
        v.digMineNum = layout->GetBrokenCellCount();
        v.digValidMineNum = layout->BrokenValidCellCount();
    }
    return v;
}

}  // namespace lexora
