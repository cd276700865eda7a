/*
 * Runs the short settlement of an entrance through its module: the entrance hands over its numbers
 * and picture, starts the animation, and is called back to refresh its progress. Without a module
 * these steps do nothing.
 */
#include "ui/framework/widgets/ActivityEntrance.h"

#include "engine/GameObject.h"

namespace lexora {

void ActivityEntrance::SetFastSettleModuleAction() {
    FastSettleModule* module = fastSettleModule.Get();
    if (!module) return;
    // The callback holds a handle and looks the entrance up at each call, instead of keeping a raw
    // this.
    engine::Handle<ActivityEntrance> self(this);
    module->SetRefreshProgressAction([self] {
        if (ActivityEntrance* entrance = self.Get()) entrance->RefreshProgressInSucceed();
    });
}

void ActivityEntrance::PlayFastSettleAnimation() {
    if (FastSettleModule* module = fastSettleModule.Get()) module->BeginSettleTask();
}

bool ActivityEntrance::CanSucceedSettleUnFly() const {
    return gameObject()->ActiveInHierarchy() && !HasBeginRefreshSucceedProgress() && HasCollcetProgress();
}

void ActivityEntrance::FastSettle() {
    if (!CanSucceedSettleUnFly()) return;
    if (FastSettleModule* module = fastSettleModule.Get()) {
        module->SetCollectNum(GetCollectNum());
        module->SetMultipleNum(GetMultipleNum());
        module->SetIconSprite(GetCollectItemIconSprite());
    }
    // Played after the values are set, and outside the module check, so an override runs even
    // without a module.
    PlayFastSettleAnimation();
}

// Clearing the flag lets CanSucceedSettleUnFly pass again.
void ActivityEntrance::ResetState() {
    SetHasBeginRefreshSucceedProgress(false);
    if (FastSettleModule* module = fastSettleModule.Get()) module->ResetState();
}

bool ActivityEntrance::FastSettleAnimationPlaying() const {
    const FastSettleModule* module = fastSettleModule.Get();
    return module && module->isPlayAni;
}

}  // namespace lexora
