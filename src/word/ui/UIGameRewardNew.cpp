/*
 * Runs the reward page from opening to claim. OnBeginOpen takes the parameter and starts CloneFly,
 * which ends in ShowItemsAndButtons; the buttons stay hidden until then. A claim passes BeginClaim
 * and runs ClaimRoutine, which grants, waits, removes the copy and closes, while DoubleReward
 * multiplies the items first and then joins the same claim. These steps share mParam, and the quit
 * handler grants nothing once mClaimed is set.
 */
#include "word/ui/UIGameRewardNew.h"

#include <optional>

#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemIds.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ads/AdvertsApi.h"

namespace lexora {

void UIGameRewardNew::OnBeginOpen(bool pIsBack) {
    AdvertsApi::Current().SetBannerActive(false, "UIGameRewardNew.OnBeginOpen");
    ShowButtons(false);
    if (!TakeParam()) return;
    isClickDouble = false;
    if (drawCardPanel) drawCardPanel->SetActive(false);
    FilterCardPacks(false);
    AudioManager::Instance()->PlaySound(mParam->openSound, 1, false);
    if (title) title->SetText(mParam->title);
    if (tips) tips->SetText(mParam->tips);
    StartRoutine(CloneFly());
}

engine::Routine UIGameRewardNew::CloneFly() {
    // The coroutine holds its own share of the parameter, which keeps it alive across the waits
    // below.
    std::shared_ptr<GameRewardParam> param = mParam;
    engine::GameObject* copy = param->cloneGo.Get();
    if (!copy) {
        ShowItemsAndButtons();
        co_return;
    }
    // A gift box never counts as single. Otherwise rewards and badges are added up, so one reward
    // plus one badge already takes the longer path.
    const bool single = !param->isGiftBox && param->rewards.size() + param->badgeInfos.size() <= 1;
    std::optional<InputLockGuard> lock;
    // An optional lets the lock be released in the middle of the routine, before the extra wait
    // for several items.
    lock.emplace();
    const engine::Vec3 scale = copy->LocalScale();
    copy->SetParent(gameObject(), true);
    // Changing the parent can alter the local scale, so the size read before the move is put back.
    copy->SetLocalScale(scale);
    const engine::Vec3 from = copy->Position();
    const engine::Vec3 to = gameObject()->Position();
    // The path bends through a point half way across and 0.5 above the start: from (2, 1) to (0,
    // 3) it passes (1, 1.5).
    const engine::Vec3 middle{(from.x + to.x) / 2, from.y + 0.5f, 0};
    engine::Tweens::Path(copy, {middle, to}, kFlyTime, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10).SetTarget(copy);
    engine::Tweens::Scale(copy, single ? 1.5f : 1.0f, kFlyTime).SetTarget(copy);
    co_await engine::WaitSeconds(kFlyTime);
    lock.reset();
    // The flight has already used 0.7 of the 0.9 seconds, so only 0.2 are left to wait.
    if (!single) co_await engine::WaitSeconds(kGiftShowTime - kFlyTime);
    DestroyClone();
    ShowItemsAndButtons();
}

void UIGameRewardNew::DestroyClone() {
    if (!mParam) return;
    if (engine::GameObject* copy = mParam->cloneGo.Get()) engine::Destroy(copy);
    mParam->cloneGo = nullptr;
}

void UIGameRewardNew::ShowItemsAndButtons() {
    LayoutItems();
    FillItems();
    ShowButtons(true);
}

void UIGameRewardNew::OnClickClaimButton() { Claim(); }

void UIGameRewardNew::Claim() {
    if (BeginClaim()) StartRoutine(ClaimRoutine());
}

void UIGameRewardNew::GrantItems(const std::vector<PropLocalData>& items) {
    try {
        CommonMethod::AddItems(items, mParam->propFrom, true, true, true, "", "", true, mParam->gainId, false);
    } catch (const ItemGrantException& e) {
        Log::Error(std::string("UIGameRewardNew: the reward was refused: ") + e.what());
    }
}

engine::Routine UIGameRewardNew::ClaimRoutine() {
    std::shared_ptr<GameRewardParam> param = mParam;
    std::optional<InputLockGuard> shadow;
    shadow.emplace();
    for (const PropLocalData& item : param->rewards) {
        // Coins fly whether or not this page grants the reward; needAddProp decides only about the
        // grant that follows.
        if (item.Id == kCoinItemId) PageManager::Instance()->FlyGold(gameObject()->Position(), item.Count, param->propFrom, false, true);
    }
    if (param->needAddProp) GrantItems(param->rewards);
    co_await engine::WaitSeconds(kClaimWait);
    shadow.reset();
    DestroyClone();
    CloseAfterClaim(false);
}

void UIGameRewardNew::OnClickDoubleButton() {
    if (isClickDouble || !mParam || mClaimed) return;
    if (RequestVideo(AdAddress::solorewards)) isClickDouble = true;
}

engine::Routine UIGameRewardNew::DoubleReward(int factor) {
    if (!mParam) {
        Close();
        co_return;
    }
    // This runs before MultiplyItems, so the extra grant uses the counts as they were before
    // doubling, whatever needAddProp says.
    if (mParam->watchAdGainSingleReward) {
        GrantItems(mParam->rewards);
        GrantItems(MedalItems());
    }
    MultiplyItems(factor);
    co_await engine::WaitSeconds(kDoubleWait);
    Claim();
}

void UIGameRewardNew::OnApplicationQuit() {
    if (!mParam || mClaimed || !isOpen) return;
    // Marked before the grant, so that a repeated call stops at the check above.
    mClaimed = true;
    if (mParam->needAddProp) GrantItems(mParam->rewards);
}

}  // namespace lexora
