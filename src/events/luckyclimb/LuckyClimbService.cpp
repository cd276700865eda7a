/*
 * Answers other folders' questions about the lucky climb by forwarding them to MtLuckEventManager,
 * and packs unclaimed rewards into the parameters that its reward pages take. The entrance refresh
 * goes to the entry component on the given object instead.
 */
#include "events/luckyclimb/LuckyClimbService.h"

#include "events/luckyclimb/MtLuckEventEntry.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/MtLuckPageParams.h"

namespace lexora {

namespace {
MtLuckEventManager& Manager() { return *MtLuckEventManager::Instance(); }
}  // namespace

bool LuckyClimbService::IsOpening() { return Manager().IsOpening(); }

bool LuckyClimbService::CheckHasGameStateCache() { return Manager().CheckHasGameStateCache(); }

bool LuckyClimbService::CachedGameStarted() {
    // With nothing stored the load is skipped. A stored state that fails to load also counts as
    // not started, so callers need no exception handling of their own for it.
    if (!Manager().CheckHasGameStateCache()) return false;
    try {
        return Manager().LoadGameStateCache().isStart;
    } catch (const std::exception&) {
        return false;
    }
}

bool LuckyClimbService::HasUnclaimedPropRewards() { return Manager().HasUnclaimedPropRewards(); }

bool LuckyClimbService::HasUnclaimedChipsRewards() { return Manager().HasUnclaimedChipsRewards(); }

PageParam LuckyClimbService::ClaimRewardsParams(engine::Vec3 giftIconPos, engine::Vec3 beeIconPos, engine::Vec3 propIconPos) {
    // The unclaimed rewards are read at this moment, so build the parameters just before opening
    // the page.
    return UIMtLuckEventClaimRewardsParam(Manager().GetUnclaimedRewards(), giftIconPos, beeIconPos, propIconPos);
}

PageParam LuckyClimbService::GetPortraitsParams() { return UIMtLuckEventGetPortraitsParam{Manager().GetUnclaimedRewards()}; }

void LuckyClimbService::RefreshEntrance(engine::GameObject* entrance) {
    // An object without the entry component is left alone.
    if (MtLuckEventEntry* entry = MtLuckEventEntry::On(entrance)) entry->Refresh();
}

void LuckyClimbService::ApplyPortrait(int portraitId) { Manager().ApplyPortrait(portraitId, 0); }

}  // namespace lexora
